/*
 * Shows the kitchen-screens list and keeps it in step with the chosen terminal. Construction
 * reloads the printers, then loads that terminal's screens; later session states reach
 * sessionChanged, which loads again only when the terminal id differs from m_terminalId.
 */
#include "features/kitchen/presentation/devices/kitchen_devices_view.h"

#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"

#include <QVBoxLayout>

KitchenDevicesView::KitchenDevicesView(std::shared_ptr<KitchenDevicesController> controller,
                                       KitchenDevicesList::ControllerFactory newController, KitchenScreenHooks hooks,
                                       QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("kitchenDevicesView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new KitchenDevicesList(m_controller.get(), std::move(newController), m_hooks, this));
    if (m_hooks.session)
        connect(m_hooks.session.data(), &ControllerBase::stateChanged, this, &KitchenDevicesView::sessionChanged);

    if (m_hooks.loadPrinters)
        m_hooks.loadPrinters();
    m_terminalId = terminalId();
    m_controller->loadKitchenDevices(m_terminalId);
}

KitchenDevicesView::~KitchenDevicesView()
{
    // The controller is shared, so it may outlive this view; it is therefore closed explicitly.
    m_controller->close();
}

qint64 KitchenDevicesView::terminalId() const
{
    return m_hooks.terminalId ? m_hooks.terminalId() : 0;
}

void KitchenDevicesView::sessionChanged()
{
    // The session publishes on every change: going from terminal 3 to 3 stops here, from 3 to 5
    // reloads.
    const qint64 current = terminalId();
    if (current == m_terminalId)
        return;
    m_terminalId = current;
    m_controller->loadKitchenDevices(m_terminalId);
}

/*
 * Puts a ready-made kitchen devices view under an app bar with the title, without margins.
 */
#include "features/kitchen/presentation/devices/kitchen_devices_page.h"

#include "features/kitchen/presentation/devices/kitchen_devices_view.h"
#include "ui/widgets/app_bar.h"

#include <QVBoxLayout>

KitchenDevicesPage::KitchenDevicesPage(KitchenDevicesView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("kitchenDevicesPage"));
    auto* appBar = new AppBar(QStringLiteral("Pantallas de cocina"), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    // The layout makes the page the view's parent, so the view is destroyed with it.
    layout->addWidget(m_view, 1);
}

#pragma once

#include "features/kitchen/presentation/devices/kitchen_devices_list.h"

#include <QWidget>

#include <memory>

// The kitchen-screens screen without its title: reloads the printers (and
// with them the printing groups the form offers) and the terminal's screens
// when built, and the screens again whenever the chosen terminal changes.
class KitchenDevicesView : public QWidget {
    Q_OBJECT
public:
    KitchenDevicesView(std::shared_ptr<KitchenDevicesController> controller,
                       KitchenDevicesList::ControllerFactory newController, KitchenScreenHooks hooks,
                       QWidget* parent = nullptr);
    ~KitchenDevicesView() override;

    KitchenDevicesController* controller() const { return m_controller.get(); }

private:
    void sessionChanged();
    qint64 terminalId() const;

    std::shared_ptr<KitchenDevicesController> m_controller;
    KitchenScreenHooks m_hooks;
    qint64 m_terminalId = 0;
};

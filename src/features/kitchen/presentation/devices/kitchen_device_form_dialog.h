#pragma once

#include "features/kitchen/presentation/devices/kitchen_screen_hooks.h"

#include <QDialog>

#include <memory>
#include <optional>

class KitchenDevicesController;
class RequestHold;
class LabeledTextField;
class QPushButton;
class QVBoxLayout;
enum class SendFormStatus;

// The add and edit form of a kitchen screen, with a controller of its own.
// Closes accepted after a successful save; any other close has no result.
class KitchenDeviceFormDialog : public QDialog {
    Q_OBJECT
public:
    // With a device id the form saves an update of that device; the
    // controller then already holds the device (editDevice).
    KitchenDeviceFormDialog(QWidget* parent, std::shared_ptr<KitchenDevicesController> controller,
                            std::optional<qint64> deviceId, KitchenScreenHooks hooks);
    ~KitchenDeviceFormDialog() override;

    KitchenDevicesController* controller() const { return m_controller.get(); }

private:
    void stateChanged();
    void render();
    void rebuildGroups();
    void save();
    void test();
    qint64 terminalId() const;

    std::shared_ptr<KitchenDevicesController> m_controller;
    std::optional<qint64> m_deviceId;
    KitchenScreenHooks m_hooks;
    LabeledTextField* m_name = nullptr;
    LabeledTextField* m_address = nullptr;
    QVBoxLayout* m_groups = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_test = nullptr;
    std::optional<SendFormStatus> m_lastFormStatus;
    RequestHold* m_hold = nullptr;
};

#pragma once

#include "core/state/controller.h"
#include "features/kitchen/domain/usecases/create_kitchen_device.h"
#include "features/kitchen/domain/usecases/delete_kitchen_device.h"
#include "features/kitchen/domain/usecases/get_kitchen_devices.h"
#include "features/kitchen/domain/usecases/send_to_kitchen_device.h"
#include "features/kitchen/domain/usecases/update_kitchen_device.h"
#include "features/kitchen/presentation/devices/kitchen_devices_state.h"

#include <QCoro/QCoroTask>

// The kitchen screens of the terminal: their list, the add and edit form and
// the connection test. The registry builds a new one for every list and form.
class KitchenDevicesController : public Controller<KitchenDevicesState> {
    Q_OBJECT
public:
    static inline const QString kTestFailedText = QStringLiteral("Fallo de conexión con el dispositivo");

    KitchenDevicesController(GetKitchenDevices getKitchenDevices, CreateKitchenDevice createKitchenDevice,
                             UpdateKitchenDevice updateKitchenDevice, DeleteKitchenDevice deleteKitchenDevice,
                             SendToKitchenDevice sendToKitchenDevice, QObject* parent = nullptr);

    QCoro::Task<void> loadKitchenDevices(qint64 tpvId);
    QCoro::Task<void> deleteKitchenDevice(qint64 id, qint64 tpvId);
    QCoro::Task<void> createKitchenDevice(qint64 tpvId);
    QCoro::Task<void> updateKitchenDevice(qint64 tpvId, qint64 id);
    // Sends the test order to the address, valid or not; nothing is stored.
    QCoro::Task<void> testKitchenDevice(QString address, QString name, QList<PrintingGroup> groups, qint64 tpvId);

    void setName(const QString& text);
    void setIpAddress(const QString& text);
    void togglePrintingGroup(const PrintingGroup& group);
    void submitForm();
    void editDevice(const KitchenDevice& device);

private:
    KitchenDeviceDraft draft(qint64 tpvId) const;
    QCoro::Task<void> save(QCoro::Task<Result<KitchenDevice>> saving);

    GetKitchenDevices m_getKitchenDevices;
    CreateKitchenDevice m_createKitchenDevice;
    UpdateKitchenDevice m_updateKitchenDevice;
    DeleteKitchenDevice m_deleteKitchenDevice;
    SendToKitchenDevice m_sendToKitchenDevice;
};

#pragma once

#include "core/kitchen/kitchen_order_sender.h"
#include "core/state/controller.h"
#include "features/kitchen/domain/kitchen_order_message.h"
#include "features/kitchen/domain/usecases/get_stored_kitchen_devices.h"
#include "features/kitchen/domain/usecases/send_to_kitchen_device.h"
#include "features/kitchen/presentation/sender/kitchen_order_state.h"

#include <memory>

#include <functional>

class UndeliveredKitchenMessageList;

// Sends orders and cancellations to the kitchen screens stored on this
// terminal. The screens are served at once, each over connections of its
// own and its messages in turn; a message a screen does not get is kept in
// the undelivered list, together with the rest of that screen's messages of
// the same run, which are not tried.
class KitchenOrderController : public Controller<KitchenOrderState>, public KitchenOrderSender {
    Q_OBJECT
public:
    KitchenOrderController(GetStoredKitchenDevices getStoredKitchenDevices, SendToKitchenDevice sendToKitchenDevice,
                           std::shared_ptr<UndeliveredKitchenMessageList> undelivered, QObject* parent = nullptr);

    QCoro::Task<void> sendOrderToKitchenDevices(QString employeeName, QString comments, qint64 ticketId,
                                                QList<OrderItem> lines, QString ticketName,
                                                bool resendAll = false) override;
    QCoro::Task<void> sendCancelledItemsToKitchenDevices(QString employeeName, QList<OrderItem> lines,
                                                         QString comments, qint64 ticketId, QString ticketName) override;

private:
    // The messages of one run for one device, in the order they are sent.
    struct DeviceMessages {
        KitchenDevice device;
        QList<QByteArray> messages;
    };

    // One run: reads the devices, stamps the header, asks messagesFor what
    // each device gets and delivers it.
    using MessagesFor = std::function<QList<QByteArray>(const KitchenOrderHeader&, const KitchenDevice&)>;
    QCoro::Task<void> sendToDevices(KitchenOrderHeader header, bool cancellation, MessagesFor messagesFor);
    // Reads the stored devices; none when the run ends there.
    QCoro::Task<std::optional<QList<KitchenDevice>>> devicesForRun();
    QCoro::Task<void> deliver(QList<DeviceMessages> batches, KitchenOrderHeader header, bool cancellation);
    QCoro::Task<void> deliverInTurn(DeviceMessages batch, KitchenOrderHeader header, bool cancellation);
    void setStatus(BlocDataStatus status, std::optional<QString> message = std::nullopt);

    GetStoredKitchenDevices m_getStoredKitchenDevices;
    SendToKitchenDevice m_sendToKitchenDevice;
    std::shared_ptr<UndeliveredKitchenMessageList> m_undelivered;
};

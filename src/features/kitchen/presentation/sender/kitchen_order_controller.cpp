/*
 * Turns an order or a cancellation into messages for each stored kitchen device and delivers them.
 * Both public methods supply a function that builds one device's messages, and sendToDevices runs
 * the shared path: read the devices, stamp the time, build the batches, deliver. Batches run side
 * by side, while messages within a batch go one after another. Each message is entered in the
 * shared undelivered list before it is sent and settled there as delivered or failed.
 */
#include "features/kitchen/presentation/sender/kitchen_order_controller.h"

#include "core/clock/clock.h"
#include "features/kitchen/domain/kitchen_routing.h"
#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"

#include <QPointer>

#include <vector>

KitchenOrderController::KitchenOrderController(GetStoredKitchenDevices getStoredKitchenDevices,
                                               SendToKitchenDevice sendToKitchenDevice,
                                               std::shared_ptr<UndeliveredKitchenMessageList> undelivered,
                                               QObject* parent)
    : Controller<KitchenOrderState>({}, parent)
    , m_getStoredKitchenDevices(std::move(getStoredKitchenDevices))
    , m_sendToKitchenDevice(std::move(sendToKitchenDevice))
    , m_undelivered(std::move(undelivered))
{
}

// Without a message the previous text stays in the state, so an earlier failure's text survives
// later loading and success states.
void KitchenOrderController::setStatus(BlocDataStatus status, std::optional<QString> message)
{
    KitchenOrderState next = state();
    next.status = status;
    if (message)
        next.message = *message;
    emitState(std::move(next));
}

// Nullopt ends the run, with the final status already published here: failure when the read fails,
// success when no device is stored. The caller therefore only has to return.
QCoro::Task<std::optional<QList<KitchenDevice>>> KitchenOrderController::devicesForRun()
{
    QPointer<KitchenOrderController> self(this);
    setStatus(BlocDataStatus::loading);
    QCoro::Task<Result<QList<KitchenDevice>>> reading = m_getStoredKitchenDevices();
    const Result<QList<KitchenDevice>> devices = co_await std::move(reading);
    // The controller may have been destroyed while the read was suspended; no member may be
    // touched before this check.
    if (!self)
        co_return std::nullopt;
    if (devices.isFailure()) {
        setStatus(BlocDataStatus::failure, devices.failure().message());
        co_return std::nullopt;
    }
    if (devices.value().isEmpty()) {
        setStatus(BlocDataStatus::success);
        co_return std::nullopt;
    }
    co_return devices.value();
}

QCoro::Task<void> KitchenOrderController::sendOrderToKitchenDevices(QString employeeName, QString comments,
                                                                    qint64 ticketId, QList<OrderItem> lines,
                                                                    QString ticketName,
                                                                    bool resendAll)
{
    KitchenOrderHeader header{ticketId, ticketName, comments, employeeName, {}};
    // The lines are captured by value because the function is called only after the device read,
    // when this call may have been suspended for a while.
    auto sending = sendToDevices(std::move(header), false,
                                 [lines, resendAll](const KitchenOrderHeader& h, const KitchenDevice& device) {
                                     const QList<OrderItem> selected =
                                         kitchen_routing::orderLinesFor(device, lines, resendAll);
                                     // An empty list makes sendToDevices leave this device out of
                                     // the run, so a screen with no lines to show gets no empty
                                     // order.
                                     if (selected.isEmpty())
                                         return QList<QByteArray>{};
                                     return QList<QByteArray>{buildKitchenOrderMessage(h, selected, false)};
                                 });
    co_await std::move(sending);
}

QCoro::Task<void> KitchenOrderController::sendCancelledItemsToKitchenDevices(QString employeeName,
                                                                             QList<OrderItem> lines,
                                                                             QString comments, qint64 ticketId,
                                                                             QString ticketName)
{
    KitchenOrderHeader header{ticketId, ticketName, comments, employeeName, {}};
    auto sending = sendToDevices(std::move(header), true,
                                 [lines](const KitchenOrderHeader& h, const KitchenDevice& device) {
                                     QList<QByteArray> messages;
                                     // Each group becomes a message of its own, so one
                                     // cancellation can put several messages in a device's batch,
                                     // whereas an order puts in at most one.
                                     for (const QList<OrderItem>& group :
                                          kitchen_routing::cancelledLinesByGroup(device, lines))
                                         messages.append(buildKitchenOrderMessage(h, group, true));
                                     return messages;
                                 });
    co_await std::move(sending);
}

QCoro::Task<void> KitchenOrderController::sendToDevices(KitchenOrderHeader header, bool cancellation,
                                                        MessagesFor messagesFor)
{
    QPointer<KitchenOrderController> self(this);
    QCoro::Task<std::optional<QList<KitchenDevice>>> reading = devicesForRun();
    const std::optional<QList<KitchenDevice>> devices = co_await std::move(reading);
    if (!self || !devices)
        co_return;
    // Stamped once, before any message is built, so all screens get the same order time and the
    // undelivered list records that time too.
    header.orderedAt = Clock::current().now();
    QList<DeviceMessages> batches;
    for (const KitchenDevice& device : *devices) {
        DeviceMessages batch{device, messagesFor(header, device)};
        if (!batch.messages.isEmpty())
            batches.append(std::move(batch));
    }
    QCoro::Task<void> delivering = deliver(std::move(batches), header, cancellation);
    co_await std::move(delivering);
}

QCoro::Task<void> KitchenOrderController::deliver(QList<DeviceMessages> batches, KitchenOrderHeader header,
                                                  bool cancellation)
{
    // Every device at once: a dead screen does not hold up the others.
    std::vector<QCoro::Task<void>> running;
    // A QCoro task starts running when its function is called, so this loop sets every device
    // going. The loop below only waits for them all to finish.
    for (DeviceMessages& batch : batches)
        running.push_back(deliverInTurn(std::move(batch), header, cancellation));
    for (QCoro::Task<void>& task : running)
        co_await std::move(task);
}

QCoro::Task<void> KitchenOrderController::deliverInTurn(DeviceMessages batch, KitchenOrderHeader header,
                                                        bool cancellation)
{
    // Guards only the status updates. The list and the send function are held as local copies, so
    // the remaining messages are still sent and recorded if the controller is destroyed meanwhile.
    QPointer<KitchenOrderController> self(this);
    // Every message is kept from now on until its screen has it: an exit
    // or a crash on the way loses none.
    std::shared_ptr<UndeliveredKitchenMessageList> kept = m_undelivered;
    SendToKitchenDevice send = m_sendToKitchenDevice;
    QList<quint64> ids;
    // The whole batch is registered before the first send, which keeps ids[i] paired with
    // messages[i] and means the later messages are already kept while the first is on its way.
    for (const QByteArray& message : batch.messages)
        ids.append(kept->sending(batch.device, header, cancellation, message));
    for (qsizetype i = 0; i < batch.messages.size(); ++i) {
        QCoro::Task<Result<Unit>> sending = send(batch.device.idDevice, batch.messages[i]);
        const Result<Unit> sent = co_await std::move(sending);
        if (sent.isValue()) {
            kept->delivered(ids[i]);
            if (self)
                setStatus(BlocDataStatus::success);
            continue;
        }
        // The screen is out of reach: this message and the rest of the run's
        // for it are listed, the rest untried.
        for (qsizetype rest = i; rest < batch.messages.size(); ++rest)
            kept->failed(ids[rest], sent.failure().message());
        co_return;
    }
}

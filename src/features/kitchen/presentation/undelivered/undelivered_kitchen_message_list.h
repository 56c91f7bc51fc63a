#pragma once

#include "core/kitchen/undelivered_kitchen_messages.h"
#include "core/local_store/kept_list.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/kitchen/domain/kitchen_order_message.h"
#include "features/kitchen/domain/usecases/get_stored_kitchen_devices.h"
#include "features/kitchen/domain/usecases/send_to_kitchen_device.h"

#include <QByteArray>
#include <QFuture>

#include <memory>

// The application's one list of kitchen messages: every message from the
// moment it goes to its screen until the screen has it, kept in the local
// store under "kitchenMessages" (a crash or an exit loses none), and listed
// for the operator once it has failed. A retry sends the very same text
// again, to the address the screen has in the local store now (the one it
// had when the message failed if it is no longer stored). A message an
// earlier run was still sending counts as failed in this one.
class UndeliveredKitchenMessageList : public UndeliveredKitchenMessages {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("kitchenMessages");
    static inline const QString kInterrupted =
        QStringLiteral("El programa se cerró antes de entregar la orden a la pantalla de cocina");

    // store: none keeps the messages in memory only.
    UndeliveredKitchenMessageList(GetStoredKitchenDevices getStoredKitchenDevices,
                                  SendToKitchenDevice sendToKitchenDevice, std::shared_ptr<LocalStore> store,
                                  QObject* parent = nullptr);

    // A message on its way to the device; its id for what follows.
    quint64 sending(const KitchenDevice& device, const KitchenOrderHeader& header, bool cancellation,
                    QByteArray message);
    void delivered(quint64 id);
    // The device did not get it: it is listed, with why.
    void failed(quint64 id, const QString& error);

    QList<UndeliveredKitchenMessage> messages() const override;
    int inFlight() const override;
    QCoro::Task<bool> retry(quint64 id) override;
    QCoro::Task<void> retryAll() override;
    void dismiss(quint64 id) override;
    void dismissAll() override;
    // Finishes once every change so far is on disk.
    QFuture<void> flushed() const;

private:
    QCoro::Task<void> settleEarlierRun();
    QCoro::Task<QString> currentAddress(qint64 deviceId, QString keptAddress);
    // One device's messages in turn; stops at the first that fails again.
    QCoro::Task<void> retryInTurn(QList<quint64> ids);

    GetStoredKitchenDevices m_getStoredKitchenDevices;
    SendToKitchenDevice m_sendToKitchenDevice;
    KeptList<KeptKitchenMessageModel> m_list;
};

#pragma once

#include "core/kitchen/undelivered_kitchen_messages.h"
#include "features/kitchen/domain/kitchen_order_message.h"
#include "features/kitchen/domain/usecases/get_stored_kitchen_devices.h"
#include "features/kitchen/domain/usecases/send_to_kitchen_device.h"

#include <QByteArray>

#include <vector>

// The application's one list of kitchen messages that did not reach their
// screen. A retry sends the very same text again, to the address the screen
// has in the local store now (the one it had when the message failed if it
// is no longer stored).
class UndeliveredKitchenMessageList : public UndeliveredKitchenMessages {
    Q_OBJECT
public:
    UndeliveredKitchenMessageList(GetStoredKitchenDevices getStoredKitchenDevices,
                                  SendToKitchenDevice sendToKitchenDevice, QObject* parent = nullptr);

    // Keeps a message that the device did not get, with why.
    void keep(const KitchenDevice& device, const KitchenOrderHeader& header, bool cancellation,
              QByteArray message, const QString& error);

    QList<UndeliveredKitchenMessage> messages() const override;
    QCoro::Task<bool> retry(quint64 id) override;
    QCoro::Task<void> retryAll() override;
    void dismiss(quint64 id) override;
    void dismissAll() override;

private:
    struct Entry {
        UndeliveredKitchenMessage shown;
        QByteArray message;
    };

    Entry* find(quint64 id);
    QCoro::Task<QString> currentAddress(qint64 deviceId, QString keptAddress);
    // One device's messages in turn; stops at the first that fails again.
    QCoro::Task<void> retryInTurn(QList<quint64> ids);

    GetStoredKitchenDevices m_getStoredKitchenDevices;
    SendToKitchenDevice m_sendToKitchenDevice;
    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
};

#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"

#include "core/clock/clock.h"

#include <QPointer>

#include <algorithm>
#include <map>

UndeliveredKitchenMessageList::UndeliveredKitchenMessageList(GetStoredKitchenDevices getStoredKitchenDevices,
                                                             SendToKitchenDevice sendToKitchenDevice,
                                                             QObject* parent)
    : UndeliveredKitchenMessages(parent)
    , m_getStoredKitchenDevices(std::move(getStoredKitchenDevices))
    , m_sendToKitchenDevice(std::move(sendToKitchenDevice))
{
}

void UndeliveredKitchenMessageList::keep(const KitchenDevice& device, const KitchenOrderHeader& header,
                                         bool cancellation, QByteArray message, const QString& error)
{
    UndeliveredKitchenMessage shown{.id = m_nextId++,
                                    .deviceId = device.id,
                                    .deviceName = device.name,
                                    .deviceAddress = device.idDevice,
                                    .ticketId = header.ticketId,
                                    .ticketName = header.ticketName,
                                    .cancellation = cancellation,
                                    .orderedAt = header.orderedAt,
                                    .lastAttemptAt = Clock::current().now(),
                                    .error = error,
                                    .retrying = false};
    m_entries.push_back(Entry{std::move(shown), std::move(message)});
    Q_EMIT changed();
}

QList<UndeliveredKitchenMessage> UndeliveredKitchenMessageList::messages() const
{
    QList<UndeliveredKitchenMessage> list;
    for (const Entry& entry : m_entries)
        list.append(entry.shown);
    return list;
}

UndeliveredKitchenMessageList::Entry* UndeliveredKitchenMessageList::find(quint64 id)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.shown.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

QCoro::Task<QString> UndeliveredKitchenMessageList::currentAddress(qint64 deviceId, QString keptAddress)
{
    const Result<QList<KitchenDevice>> stored = co_await m_getStoredKitchenDevices();
    if (stored.isValue()) {
        for (const KitchenDevice& device : stored.value()) {
            if (device.id == deviceId)
                co_return device.idDevice;
        }
    }
    co_return keptAddress;
}

QCoro::Task<bool> UndeliveredKitchenMessageList::retry(quint64 id)
{
    QPointer<UndeliveredKitchenMessageList> self(this);
    Entry* entry = find(id);
    if (!entry || entry->shown.retrying)
        co_return false;
    entry->shown.retrying = true;
    const qint64 deviceId = entry->shown.deviceId;
    const QString keptAddress = entry->shown.deviceAddress;
    const QByteArray message = entry->message;
    Q_EMIT changed();

    QCoro::Task<QString> lookUp = currentAddress(deviceId, keptAddress);
    const QString address = co_await std::move(lookUp);
    if (!self)
        co_return false;
    QCoro::Task<Result<Unit>> sending = m_sendToKitchenDevice(address, message);
    const Result<Unit> sent = co_await std::move(sending);
    if (!self)
        co_return false;
    // Dismissed while it was being sent: nothing left to update.
    entry = find(id);
    if (!entry)
        co_return sent.isValue();
    if (sent.isValue()) {
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
    } else {
        entry->shown.retrying = false;
        entry->shown.deviceAddress = address;
        entry->shown.error = sent.failure().message();
        entry->shown.lastAttemptAt = Clock::current().now();
    }
    Q_EMIT changed();
    co_return sent.isValue();
}

QCoro::Task<void> UndeliveredKitchenMessageList::retryInTurn(QList<quint64> ids)
{
    QPointer<UndeliveredKitchenMessageList> self(this);
    for (quint64 id : ids) {
        if (!self)
            co_return;
        QCoro::Task<bool> attempt = retry(id);
        if (!co_await std::move(attempt))
            co_return;
    }
}

QCoro::Task<void> UndeliveredKitchenMessageList::retryAll()
{
    // Screens in parallel, each screen's messages in their order.
    std::map<qint64, QList<quint64>> byDevice;
    for (const Entry& entry : m_entries) {
        if (!entry.shown.retrying)
            byDevice[entry.shown.deviceId].append(entry.shown.id);
    }
    std::vector<QCoro::Task<void>> running;
    for (auto& [device, ids] : byDevice)
        running.push_back(retryInTurn(ids));
    for (QCoro::Task<void>& task : running)
        co_await std::move(task);
}

void UndeliveredKitchenMessageList::dismiss(quint64 id)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.shown.id == id; });
    if (it == m_entries.end())
        return;
    m_entries.erase(it);
    Q_EMIT changed();
}

void UndeliveredKitchenMessageList::dismissAll()
{
    if (m_entries.empty())
        return;
    m_entries.clear();
    Q_EMIT changed();
}

/*
 * Keeps kitchen messages until they are delivered and lets failed ones be retried or dismissed.
 * Two flags on each entry drive everything: delivering means a send is under way, failedBefore
 * means the operator may see it. A new message has only the first, a failed one only the second,
 * and one being retried has both. The sender calls sending, then delivered or failed with the
 * returned id; retry does its own settling. Changes to the entries are announced through
 * changed().
 */
#include "features/kitchen/presentation/undelivered/undelivered_kitchen_message_list.h"

#include "core/clock/clock.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

#include <map>
#include <vector>

UndeliveredKitchenMessageList::UndeliveredKitchenMessageList(GetStoredKitchenDevices getStoredKitchenDevices,
                                                             SendToKitchenDevice sendToKitchenDevice,
                                                             std::shared_ptr<LocalStore> store, QObject* parent)
    : UndeliveredKitchenMessages(parent)
    , m_getStoredKitchenDevices(std::move(getStoredKitchenDevices))
    , m_sendToKitchenDevice(std::move(sendToKitchenDevice))
    , m_list(std::move(store), kKey)
{
    settleEarlierRun();
}

// Waits for the stored entries, then makes all those left by an earlier run visible and retryable.
// Without clearing delivering, retry would refuse them for good, since no send is left to finish
// them.
QCoro::Task<void> UndeliveredKitchenMessageList::settleEarlierRun()
{
    QPointer<UndeliveredKitchenMessageList> self(this);
    co_await m_list.loaded();
    if (!self)
        co_return;
    for (const auto& entry : m_list.earlier()) {
        KeptKitchenMessage kept = entry.entity;
        if (kept.delivering) {
            // What was on its way when the last run ended never got through.
            kept.delivering = false;
            kept.error = kInterrupted;
        }
        // Set for every earlier entry, because messages(), retry and dismiss pass over those
        // without it.
        kept.failedBefore = true;
        m_list.update(entry.id, kept);
    }
    if (!m_list.earlier().isEmpty())
        Q_EMIT changed();
}

quint64 UndeliveredKitchenMessageList::sending(const KitchenDevice& device, const KitchenOrderHeader& header,
                                               bool cancellation, QByteArray message)
{
    const quint64 id = m_list.add({.deviceId = device.id,
                                   .deviceName = device.name,
                                   .deviceAddress = device.idDevice,
                                   .ticketId = header.ticketId,
                                   .ticketName = header.ticketName,
                                   .cancellation = cancellation,
                                   .orderedAt = header.orderedAt,
                                   .lastAttemptAt = Clock::current().now(),
                                   .error = {},
                                   .message = std::move(message),
                                   .delivering = true,
                                   .failedBefore = false});
    Q_EMIT changed();
    return id;
}

void UndeliveredKitchenMessageList::delivered(quint64 id)
{
    if (m_list.remove(id))
        Q_EMIT changed();
}

void UndeliveredKitchenMessageList::failed(quint64 id, const QString& error)
{
    const KeptKitchenMessage* found = m_list.find(id);
    // An id no longer in the list is ignored, so a late report cannot bring an entry back.
    if (!found)
        return;
    KeptKitchenMessage kept = *found;
    kept.delivering = false;
    kept.failedBefore = true;
    kept.error = error;
    kept.lastAttemptAt = Clock::current().now();
    m_list.update(id, kept);
    Q_EMIT changed();
}

QList<UndeliveredKitchenMessage> UndeliveredKitchenMessageList::messages() const
{
    QList<UndeliveredKitchenMessage> list;
    for (const auto& entry : m_list.entries()) {
        const KeptKitchenMessage& kept = entry.entity;
        // A first attempt still under way stays hidden, though inFlight counts it. Once it has
        // failed it remains listed, and a retry merely shows it as retrying.
        if (!kept.failedBefore)
            continue;
        list.append({.id = entry.id,
                     .deviceId = kept.deviceId,
                     .deviceName = kept.deviceName,
                     .deviceAddress = kept.deviceAddress,
                     .ticketId = kept.ticketId,
                     .ticketName = kept.ticketName,
                     .cancellation = kept.cancellation,
                     .orderedAt = kept.orderedAt,
                     .lastAttemptAt = kept.lastAttemptAt,
                     .error = kept.error,
                     .retrying = kept.delivering});
    }
    return list;
}

int UndeliveredKitchenMessageList::inFlight() const
{
    int count = 0;
    for (const auto& entry : m_list.entries())
        count += entry.entity.delivering ? 1 : 0;
    return count;
}

QFuture<void> UndeliveredKitchenMessageList::flushed() const
{
    return m_list.flushed();
}

// Looks the device up by id, so a screen whose address was changed since the failure is reached at
// its new one. If the read fails or the device is gone, the kept address is used.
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
    const KeptKitchenMessage* found = m_list.find(id);
    // Refuses an unknown id, a retry already running and a first attempt still under way, so the
    // same message is not sent twice at once.
    if (!found || found->delivering || !found->failedBefore)
        co_return false;
    // A copy, because the list can change during the waits below and the found pointer may not
    // outlast them. Marking it as delivering before the first wait is what makes a second retry
    // call return false.
    KeptKitchenMessage kept = *found;
    kept.delivering = true;
    m_list.update(id, kept);
    Q_EMIT changed();

    QCoro::Task<QString> lookUp = currentAddress(kept.deviceId, kept.deviceAddress);
    const QString address = co_await std::move(lookUp);
    if (!self)
        co_return false;
    QCoro::Task<Result<Unit>> sending = m_sendToKitchenDevice(address, kept.message);
    const Result<Unit> sent = co_await std::move(sending);
    if (!self)
        co_return false;
    // Dismissed while it was being sent: nothing left to update.
    found = m_list.find(id);
    if (!found)
        co_return sent.isValue();
    if (sent.isValue()) {
        m_list.remove(id);
    } else {
        // Starts again from the entry as it is now rather than from the copy made before the
        // waits. The address just tried is saved with it and becomes the fallback for the next
        // retry.
        kept = *found;
        kept.delivering = false;
        kept.deviceAddress = address;
        kept.error = sent.failure().message();
        kept.lastAttemptAt = Clock::current().now();
        m_list.update(id, kept);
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
        // Going on after a failure would put later messages on the screen before an earlier one.
        if (!co_await std::move(attempt))
            co_return;
    }
}

QCoro::Task<void> UndeliveredKitchenMessageList::retryAll()
{
    // Screens in parallel, each screen's messages in their order.
    std::map<qint64, QList<quint64>> byDevice;
    // The ids are collected before any retry starts, since retries change the list. Entries 1 and
    // 3 for device 7 and entry 2 for device 9 give 7: {1, 3} and 9: {2}, run as two parallel
    // sequences.
    for (const auto& entry : m_list.entries()) {
        if (entry.entity.failedBefore && !entry.entity.delivering)
            byDevice[entry.entity.deviceId].append(entry.id);
    }
    std::vector<QCoro::Task<void>> running;
    for (auto& [device, ids] : byDevice)
        running.push_back(retryInTurn(ids));
    for (QCoro::Task<void>& task : running)
        co_await std::move(task);
}

void UndeliveredKitchenMessageList::dismiss(quint64 id)
{
    const KeptKitchenMessage* found = m_list.find(id);
    // A message on its first attempt cannot be dismissed. One being retried can, and retry looks
    // its entry up again after the send for that reason.
    if (!found || !found->failedBefore)
        return;
    m_list.remove(id);
    Q_EMIT changed();
}

void UndeliveredKitchenMessageList::dismissAll()
{
    // Ids are gathered first so that nothing is removed from the list while it is being walked.
    // Listeners then get a single changed() for the whole lot, and none when nothing was listed.
    QList<quint64> listed;
    for (const auto& entry : m_list.entries()) {
        if (entry.entity.failedBefore)
            listed.append(entry.id);
    }
    if (listed.isEmpty())
        return;
    for (quint64 id : listed)
        m_list.remove(id);
    Q_EMIT changed();
}

/*
 * Keeps print jobs on record while they are sent or have failed, and removes them once printed or
 * dismissed. The state lives in one kept list: the constructor starts the repair of entries an
 * earlier run left in flight, restored hands back that run's jobs, and the other changes go by id
 * and are announced through changed. The in-flight flag separates jobs being sent from failed
 * ones.
 */
#include "features/printing/data/stored_print_job_journal.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QTimeZone>

StoredPrintJobJournal::StoredPrintJobJournal(std::shared_ptr<LocalStore> store, QObject* parent)
    : PrintJobJournal(parent), m_list(std::move(store), kKey)
{
    // The task is not awaited: it goes on by itself once the list has loaded, so the constructor
    // may return before the entries are repaired.
    settleEarlierRun();
}

QCoro::Task<void> StoredPrintJobJournal::settleEarlierRun()
{
    // The journal may be destroyed during the wait; the pointer is then null and m_list must not
    // be touched.
    QPointer<StoredPrintJobJournal> self(this);
    co_await m_list.loaded();
    if (!self)
        co_return;
    // What was still on its way when the last run ended never got through.
    for (const auto& entry : m_list.earlier()) {
        if (entry.entity.inFlight) {
            KeptPrintJob failed = entry.entity;
            failed.inFlight = false;
            failed.error = kInterrupted;
            failed.mayHavePrinted = true;
            m_list.update(entry.id, failed);
        }
    }
}

namespace {

// The store keeps instants in UTC; documents print their times in the
// restaurant's zone, as the back office gave them.
void toReceiptZone(std::optional<QDateTime>& time)
{
    // The instant stays the same and only its local reading changes: 18:00 UTC in January becomes
    // 12:00.
    if (time)
        time = time->toTimeZone(QTimeZone(QByteArrayLiteral("America/Mexico_City")));
}

// Works on a copy, so the kept entry is not altered; a kitchen order passes through as it is.
PrintData inReceiptZone(PrintData job)
{
    if (auto* ticket = std::get_if<TicketPrintData>(&job))
        toReceiptZone(ticket->closedAt);
    if (auto* report = std::get_if<ShiftReportPrintData>(&job)) {
        toReceiptZone(report->shift.startTime);
        toReceiptZone(report->shift.endTime);
    }
    if (auto* slip = std::get_if<CashFlowPrintData>(&job))
        toReceiptZone(slip->cashFlow.createdAt);
    return job;
}

} // namespace

QCoro::Task<QList<PrintData>> StoredPrintJobJournal::restored()
{
    QPointer<StoredPrintJobJournal> self(this);
    co_await m_list.loaded();
    QList<PrintData> jobs;
    if (!self)
        co_return jobs;
    for (const auto& earlier : m_list.earlier()) {
        // A job printed or dismissed since the list was loaded is no longer found, and is left
        // out.
        const KeptPrintJob* kept = m_list.find(earlier.id);
        if (!kept)
            continue;
        if (const std::optional<PrintData> job = kept->job())
            jobs.append(inReceiptZone(*job));
    }
    co_return jobs;
}

quint64 StoredPrintJobJournal::sending(const PrintData& job)
{
    const quint64 id = m_list.add(KeptPrintJob::of(job, true));
    Q_EMIT changed();
    return id;
}

quint64 StoredPrintJobJournal::resending(quint64 id, const PrintData& job)
{
    const KeptPrintJob* before = m_list.find(id);
    // Copied out before the update, which replaces the entry that this pointer leads to.
    const bool mayHavePrinted = before && before->mayHavePrinted;
    // An id that is not found, such as the 0 failedIdOf gives for no match, leads to a new entry,
    // so callers must go on with the returned id.
    if (!before || !m_list.update(id, KeptPrintJob::of(job, true, {}, mayHavePrinted)))
        return sending(job);
    Q_EMIT changed();
    return id;
}

void StoredPrintJobJournal::printed(quint64 id)
{
    if (m_list.remove(id))
        Q_EMIT changed();
}

void StoredPrintJobJournal::failed(quint64 id, const PrintData& job, const QString& why, bool mayHavePrinted)
{
    const KeptPrintJob* before = m_list.find(id);
    // The flag is never taken back: a job that failed with true, was resent and now fails with
    // false gives false || true, and stays true.
    mayHavePrinted = mayHavePrinted || (before && before->mayHavePrinted);
    if (m_list.update(id, KeptPrintJob::of(job, false, why, mayHavePrinted)))
        Q_EMIT changed();
}

void StoredPrintJobJournal::dismissed(quint64 id)
{
    if (m_list.remove(id))
        Q_EMIT changed();
}

quint64 StoredPrintJobJournal::failedIdOf(const PrintData& job) const
{
    for (const auto& entry : m_list.entries()) {
        // The whole job must be equal, its printer included. Of several equal failed jobs the
        // first in list order is taken, and a copy still in flight is passed over.
        if (!entry.entity.inFlight && entry.entity.job() == job)
            return entry.id;
    }
    return 0;
}

std::optional<KeptPrintJob> StoredPrintJobJournal::failedEntryOf(const PrintData& job) const
{
    // The id was just read from the entries and nothing changes them in between, so the lookup
    // finds it.
    if (const quint64 id = failedIdOf(job))
        return *m_list.find(id);
    return std::nullopt;
}

int StoredPrintJobJournal::inFlight() const
{
    int count = 0;
    for (const auto& entry : m_list.entries())
        count += entry.entity.inFlight ? 1 : 0;
    return count;
}

/*
 * Implements the domain's job journal on a list in the local store, so that unfinished jobs
 * outlast the program. Reading back earlier jobs waits for the list to load, while the other calls
 * act on it at once.
 */
#pragma once

#include "core/local_store/kept_list.h"
#include "features/printing/data/print_job_records.h"
#include "features/printing/domain/print_job_journal.h"

#include <memory>

// The print jobs' journal in the local store, under "printJobs".
class StoredPrintJobJournal final : public PrintJobJournal {
    Q_OBJECT
public:
    // Jobs of earlier runs are found under this key; changing it would leave them behind.
    static inline const QString kKey = QStringLiteral("printJobs");

    explicit StoredPrintJobJournal(std::shared_ptr<LocalStore> store, QObject* parent = nullptr);

    QCoro::Task<QList<PrintData>> restored() override;
    quint64 sending(const PrintData& job) override;
    quint64 resending(quint64 id, const PrintData& job) override;
    void printed(quint64 id) override;
    // A default argument follows the static type of the call, so this one must match the base
    // class's.
    void failed(quint64 id, const PrintData& job, const QString& why, bool mayHavePrinted = false) override;
    void dismissed(quint64 id) override;
    quint64 failedIdOf(const PrintData& job) const override;
    std::optional<KeptPrintJob> failedEntryOf(const PrintData& job) const override;
    int inFlight() const override;
    QFuture<void> flushed() const override { return m_list.flushed(); }

private:
    QCoro::Task<void> settleEarlierRun();

    KeptList<KeptPrintJobModel> m_list;
};

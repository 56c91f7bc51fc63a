#pragma once

#include "core/local_store/kept_list.h"
#include "features/printing/data/print_job_records.h"

#include <QFuture>
#include <QObject>

#include <memory>

// Every print job from the moment it is handed to its printer until it is
// printed or dismissed, kept in the local store under "printJobs": a crash
// or an exit in the middle loses nothing. A job an earlier run was still
// sending counts as failed in this one.
class PrintJobJournal : public QObject {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("printJobs");
    // A job an earlier run was still sending may be on paper already.
    static inline const QString kInterrupted =
        QStringLiteral("El programa se cerró antes de terminar de imprimir el documento");

    explicit PrintJobJournal(std::shared_ptr<LocalStore> store, QObject* parent = nullptr);

    // Once the store was read: the failed jobs an earlier run left, oldest
    // first.
    QCoro::Task<QList<PrintData>> restored();

    // A new job on its way; its id for what follows.
    quint64 sending(const PrintData& job);
    // A failed job on its way again, as it goes now (its printer as
    // configured now); a new entry when the id is unknown.
    quint64 resending(quint64 id, const PrintData& job);
    void printed(quint64 id);
    // Once it may have been printed, a job says so until it leaves.
    void failed(quint64 id, const PrintData& job, const QString& why, bool mayHavePrinted = false);
    void dismissed(quint64 id);

    // The first failed job equal to this one; 0 for none.
    quint64 failedIdOf(const PrintData& job) const;
    // The kept entry of that job; none when it is not kept as failed.
    std::optional<KeptPrintJob> failedEntryOf(const PrintData& job) const;
    // Jobs on their way to a printer now.
    int inFlight() const;
    // Finishes once every change so far is on disk.
    QFuture<void> flushed() const { return m_list.flushed(); }

Q_SIGNALS:
    // A job started, ended or left.
    void changed();

private:
    QCoro::Task<void> settleEarlierRun();

    KeptList<KeptPrintJobModel> m_list;
};

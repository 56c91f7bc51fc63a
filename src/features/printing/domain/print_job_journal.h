#pragma once

#include "features/printing/domain/kept_print_job.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QList>
#include <QObject>

#include <optional>

// Every print job from the moment it is handed to its printer until it is
// printed or dismissed, kept so that a crash or an exit in the middle loses
// nothing. A job an earlier run was still sending counts as failed in this
// one.
class PrintJobJournal : public QObject {
    Q_OBJECT
public:
    // A job an earlier run was still sending may be on paper already.
    static inline const QString kInterrupted =
        QStringLiteral("El programa se cerró antes de terminar de imprimir el documento");

    using QObject::QObject;

    // Once what was kept was read: the failed jobs an earlier run left,
    // oldest first.
    virtual QCoro::Task<QList<PrintData>> restored() = 0;

    // A new job on its way; its id for what follows.
    virtual quint64 sending(const PrintData& job) = 0;
    // A failed job on its way again, as it goes now (its printer as
    // configured now); a new entry when the id is unknown.
    virtual quint64 resending(quint64 id, const PrintData& job) = 0;
    virtual void printed(quint64 id) = 0;
    // Once it may have been printed, a job says so until it leaves.
    virtual void failed(quint64 id, const PrintData& job, const QString& why, bool mayHavePrinted = false) = 0;
    virtual void dismissed(quint64 id) = 0;

    // The first failed job equal to this one; 0 for none.
    virtual quint64 failedIdOf(const PrintData& job) const = 0;
    // The kept entry of that job; none when it is not kept as failed.
    virtual std::optional<KeptPrintJob> failedEntryOf(const PrintData& job) const = 0;
    // Jobs on their way to a printer now.
    virtual int inFlight() const = 0;
    // Finishes once every change so far is kept.
    virtual QFuture<void> flushed() const = 0;

Q_SIGNALS:
    // A job started, ended or left.
    void changed();
};

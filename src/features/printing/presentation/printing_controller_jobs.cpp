/*
 * Carries a print job from bytes to outcome and keeps two records of it in step: the state's
 * failedJobs list and the journal. runPrintJob enters the job in the journal, builds its bytes,
 * waits for its printer's line and files the outcome. retry takes a failed job off the list, looks
 * up its printer again and runs it under the id the journal gives it. The controller may be
 * destroyed during any wait, so after a co_await its members are touched only once a QPointer
 * shows it is still there.
 */
#include "features/printing/presentation/printing_controller.h"

#include "core/clock/clock.h"
#include "features/printing/domain/ticket_bytes.h"

#include <QDebug>
#include <QPointer>

// What becomes of each job: sent, failed and kept, sent again, dropped.

QCoro::Task<void> PrintingController::restoreKept()
{
    QPointer<PrintingController> self(this);
    std::shared_ptr<PrintJobJournal> journal = m_journal;
    auto reading = journal->restored();
    const QList<PrintData> kept = co_await std::move(reading);
    if (!self || kept.isEmpty())
        co_return;
    change([&](PrintingState& s) {
        // Order matters to the list: kept jobs A and B with C already failed in this run give A,
        // B, C.
        s.failedJobs = kept + s.failedJobs;
        s.status = BlocDataStatus::failure;
        s.errorMessage = PrintErrors::unreachable;
    });
}

void PrintingController::forget(const PrintData& job)
{
    if (!m_journal)
        return;
    // Id 0 stands for no entry, so a job the journal does not list as failed is left alone.
    if (const quint64 id = m_journal->failedIdOf(job))
        m_journal->dismissed(id);
}

QCoro::Task<void> PrintingController::retry(RetryPrintJobEvent event)
{
    QPointer<PrintingController> self(this);
    // A job already on its way again (a second press) is not sent twice.
    if (!state().failedJobs.contains(event.job))
        co_return;
    // The job leaves the list before the first wait, so a second press during the lookup fails the
    // contains check above.
    change([&](PrintingState& s) {
        const qsizetype at = s.failedJobs.indexOf(event.job);
        if (at >= 0)
            s.failedJobs.removeAt(at);
        s.status = BlocDataStatus::loading;
    });
    // The journal's entry goes on its way again at once, so that an exit
    // meanwhile keeps it.
    quint64 keptId = 0;
    if (m_journal) {
        keptId = m_journal->failedIdOf(event.job);
        keptId = m_journal->resending(keptId, event.job);
    }
    auto why = std::make_shared<QString>();
    auto lookingUp = withCurrentPrinter(event.job, why);
    const std::optional<PrintData> job = co_await std::move(lookingUp);
    if (!self)
        co_return;
    if (!job) {
        // The job goes back on the list with its old printer and the same journal id, so it can be
        // retried again.
        fileFailed(event.job, *why, keptId);
        co_return;
    }
    auto running = runPrintJob(*job, event.restaurant, keptId);
    const bool sent = co_await running;
    if (!self)
        co_return;
    // Only success is set here: a failed run has already put the job and its error into the state.
    if (sent)
        change([](PrintingState& s) { s.status = BlocDataStatus::success; });
}

QCoro::Task<std::optional<PrintData>> PrintingController::withCurrentPrinter(PrintData job,
                                                                            std::shared_ptr<QString> why)
{
    auto reading = m_getPrinters();
    const Result<QList<Printer>> printers = co_await std::move(reading);
    if (printers.isFailure()) {
        *why = printers.failure().message().isEmpty() ? PrintErrors::unreachable : printers.failure().message();
        co_return std::nullopt;
    }
    // The id alone decides the match, so a printer whose other settings changed is still found,
    // and the copy of the job takes the new settings.
    const qint64 id = printerOf(job).id;
    for (const Printer& printer : printers.value()) {
        if (printer.id == id) {
            std::visit([&printer](auto& data) { data.printer = printer; }, job);
            co_return job;
        }
    }
    *why = PrintErrors::printerGone;
    co_return std::nullopt;
}

QCoro::Task<bool> PrintingController::runPrintJob(PrintData job, Restaurant restaurant, quint64 keptId)
{
    QPointer<PrintingController> self(this);
    std::shared_ptr<PrintJobJournal> journal = m_journal;
    // The entry is made before the bytes are built, so a job that cannot be built also has an id
    // to be filed under.
    if (journal && !keptId)
        keptId = journal->sending(job);
    QByteArray bytes;
    try {
        bytes = buildTicketBytes(job, restaurant, Clock::current().now());
    } catch (const std::exception& error) {
        qWarning().noquote() << "A print job could not be built:" << error.what();
        fileFailed(job, PrintErrors::notBuilt, keptId);
        co_return false;
    } catch (...) {
        qWarning().noquote() << "A print job could not be built";
        fileFailed(job, PrintErrors::notBuilt, keptId);
        co_return false;
    }
    std::shared_ptr<PrintJobQueues> queues = m_queues;
    // The local copies of queues and journal keep both alive through this wait, whatever happens
    // to the controller.
    auto sending = queues->send(printerOf(job), std::move(bytes));
    const PrintOutcome outcome = co_await sending;
    // The journal hears of the outcome even when this controller is gone.
    if (journal) {
        if (outcome.ok())
            journal->printed(keptId);
        else
            journal->failed(keptId, job, outcome.error, outcome.mayHavePrinted);
    }
    // False here does not mean the print failed; a caller must check its own QPointer before
    // reading the result, as retry does.
    if (!self)
        co_return false;
    if (!outcome.ok()) {
        // fileFailed is not used here: the journal has already been told, along with
        // mayHavePrinted, and would hear of the failure twice.
        change([&](PrintingState& s) {
            s.failedJobs.append(job);
            s.status = BlocDataStatus::failure;
            s.errorMessage = outcome.error;
        });
        co_return false;
    }
    co_return true;
}

void PrintingController::fileFailed(const PrintData& job, const QString& why, quint64 keptId)
{
    if (m_journal)
        m_journal->failed(keptId, job, why);
    change([&](PrintingState& s) {
        s.failedJobs.append(job);
        s.status = BlocDataStatus::failure;
        s.errorMessage = why;
    });
}

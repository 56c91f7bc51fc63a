/*
 * Joins the printing controller's failed jobs and the undelivered kitchen messages into one list.
 * It stores no rows: each call reads the sources afresh, and their change signals are passed on as
 * changed() to tell readers to ask again. The rows carry closures that send a retry or a dismissal
 * back to the source they came from. Print jobs appear only after follow() has been given a
 * controller, while the kitchen messages and the journal are connected on construction.
 */
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"

#include "features/printing/domain/print_job_journal.h"
#include "features/printing/domain/print_job_names.h"
#include "features/printing/domain/ticket_bytes.h"
#include "features/printing/presentation/printing_controller.h"

FailedPrintJobsBoard::FailedPrintJobsBoard(std::shared_ptr<UndeliveredKitchenMessages> kitchenMessages,
                                           std::shared_ptr<PrintJobJournal> journal, QObject* parent)
    : FailedPrints(parent), m_kitchenMessages(std::move(kitchenMessages)), m_journal(std::move(journal))
{
    if (m_kitchenMessages)
        connect(m_kitchenMessages.get(), &UndeliveredKitchenMessages::changed, this, &FailedPrints::changed);
    // The journal matters to the rows as well as to pending(): it supplies their error text and
    // the mark that a job may have printed.
    if (m_journal)
        connect(m_journal.get(), &PrintJobJournal::changed, this, &FailedPrints::changed);
}

// Counts what is still on its way, whereas count() covers what failed. Two print jobs and one
// kitchen message in flight give 3, and a source that is absent adds 0.
int FailedPrintJobsBoard::pending() const
{
    const int kitchen = m_kitchenMessages ? m_kitchenMessages->inFlight() : 0;
    return (m_journal ? m_journal->inFlight() : 0) + kitchen;
}

void FailedPrintJobsBoard::follow(PrintingController* controller)
{
    // Without this, changes of the controller followed before would still be passed on. The
    // QPointer is already null if that controller was destroyed.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    connect(controller, &ControllerBase::stateChanged, this, &FailedPrints::changed);
    // A controller that goes takes its jobs with it.
    connect(controller, &QObject::destroyed, this, &FailedPrints::changed);
}

int FailedPrintJobsBoard::count() const
{
    const qsizetype jobs = m_controller ? m_controller->state().failedJobs.size() : 0;
    const qsizetype kitchen = m_kitchenMessages ? m_kitchenMessages->messages().size() : 0;
    return int(jobs + kitchen);
}

bool FailedPrintJobsBoard::dismissing() const
{
    return m_controller && m_controller->state().dismissing;
}

QList<FailedPrintItem> FailedPrintJobsBoard::items() const
{
    // The page addresses rows by their position in this list, so print jobs have to stay ahead of
    // kitchen messages in every call.
    return printItems() + kitchenItems();
}

QList<FailedPrintItem> FailedPrintJobsBoard::printItems() const
{
    QList<FailedPrintItem> rows;
    if (!m_controller)
        return rows;
    // The closures may outlive the controller. They hold this guarded pointer and their own copy
    // of the job, so a late press does nothing instead of reaching a deleted object.
    const QPointer<PrintingController> controller = m_controller;
    for (const PrintData& job : m_controller->state().failedJobs) {
        const std::optional<KeptPrintJob> kept = m_journal ? m_journal->failedEntryOf(job) : std::nullopt;
        rows.append({.title = printJobName(job),
                     .printer = printerOf(job).name,
                     .error = kept ? kept->error : QString(),
                     .mayHavePrinted = kept && kept->mayHavePrinted,
                     .kitchenMessage = std::nullopt,
                     .retry =
                         [controller, job](const Restaurant& restaurant) {
                             if (controller)
                                 controller->add(RetryPrintJobEvent{job, restaurant});
                         },
                     .dismiss =
                         [controller, job] {
                             if (controller)
                                 controller->add(DismissPrintJobEvent{job});
                         }});
    }
    return rows;
}

QList<FailedPrintItem> FailedPrintJobsBoard::kitchenItems() const
{
    QList<FailedPrintItem> rows;
    if (!m_kitchenMessages)
        return rows;
    const QPointer<UndeliveredKitchenMessages> messages = m_kitchenMessages.get();
    for (const UndeliveredKitchenMessage& message : m_kitchenMessages->messages()) {
        // The closures keep only the id, and the message list is asked to act on it when the
        // button is pressed.
        const quint64 id = message.id;
        rows.append({.title = message.deviceName,
                     .printer = {},
                     .error = {},
                     .mayHavePrinted = false,
                     .kitchenMessage = message,
                     // The list reports the outcome through its changes; nobody waits here.
                     .retry =
                         [messages, id](const Restaurant&) {
                             if (messages) {
                                 // QCoro starts a task at once and lets it run on after its Task
                                 // object is gone, so leaving this scope does not cancel the
                                 // sending.
                                 QCoro::Task<bool> retrying = messages->retry(id);
                             }
                         },
                     .dismiss =
                         [messages, id] {
                             if (messages)
                                 messages->dismiss(id);
                         }});
    }
    return rows;
}

void FailedPrintJobsBoard::retryAll(const Restaurant& restaurant)
{
    // printItems() returns a separate list, so a retry that changes the failed jobs does not
    // disturb the loop.
    for (const FailedPrintItem& item : printItems())
        item.retry(restaurant);
    // One call, so that each screen gets its messages in their order.
    if (m_kitchenMessages) {
        QCoro::Task<void> retrying = m_kitchenMessages->retryAll();
    }
}

void FailedPrintJobsBoard::dismissAll()
{
    // The controller keeps its jobs listed for a delay, with dismissing() true, before it drops
    // them.
    if (m_controller)
        m_controller->add(DismissFailedPrintJobsEvent{});
    if (m_kitchenMessages)
        m_kitchenMessages->dismissAll();
}

#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"

#include "features/printing/domain/print_job_journal.h"
#include "features/printing/domain/print_job_names.h"
#include "features/printing/domain/ticket_bytes.h"
#include "features/printing/presentation/printing_controller.h"

#include <algorithm>

FailedPrintJobsBoard::FailedPrintJobsBoard(std::shared_ptr<UndeliveredKitchenMessages> kitchenMessages,
                                           std::shared_ptr<PrintJobJournal> journal, QObject* parent)
    : FailedPrints(parent), m_kitchenMessages(std::move(kitchenMessages)), m_journal(std::move(journal))
{
    if (m_kitchenMessages)
        connect(m_kitchenMessages.get(), &UndeliveredKitchenMessages::changed, this, &FailedPrints::changed);
    if (m_journal)
        connect(m_journal.get(), &PrintJobJournal::changed, this, &FailedPrints::changed);
}

int FailedPrintJobsBoard::pending() const
{
    const int kitchen = m_kitchenMessages ? m_kitchenMessages->inFlight() : 0;
    return (m_journal ? m_journal->inFlight() : 0) + kitchen;
}

void FailedPrintJobsBoard::track(PrintingController* controller)
{
    m_controllers.removeAll(nullptr);
    m_controllers.append(controller);
    connect(controller, &ControllerBase::stateChanged, this, [this] {
        reconcile();
        Q_EMIT changed();
    });
    // A controller that goes takes its jobs with it.
    connect(controller, &QObject::destroyed, this, [this] {
        m_controllers.removeAll(nullptr);
        reconcile();
        Q_EMIT changed();
    });
    reconcile();
}

void FailedPrintJobsBoard::reconcile()
{
    QHash<PrintingController*, QList<PrintData>> remaining;
    for (const QPointer<PrintingController>& controller : m_controllers) {
        if (controller)
            remaining.insert(controller.data(), controller->state().failedJobs);
    }
    QList<Entry> kept;
    for (const Entry& entry : m_entries) {
        if (!entry.owner)
            continue;
        QList<PrintData>& left = remaining[entry.owner.data()];
        const qsizetype at = left.indexOf(entry.job);
        if (at < 0)
            continue;
        left.removeAt(at);
        kept.append(entry);
    }
    for (const QPointer<PrintingController>& controller : m_controllers) {
        if (!controller)
            continue;
        for (const PrintData& job : remaining.value(controller.data()))
            kept.append({controller, job});
    }
    m_entries = std::move(kept);
}

int FailedPrintJobsBoard::count() const
{
    const qsizetype kitchen = m_kitchenMessages ? m_kitchenMessages->messages().size() : 0;
    return int(m_entries.size() + kitchen);
}

bool FailedPrintJobsBoard::dismissing() const
{
    return std::any_of(m_controllers.begin(), m_controllers.end(),
                       [](const QPointer<PrintingController>& c) { return c && c->state().dismissing; });
}

QList<FailedPrintItem> FailedPrintJobsBoard::items() const
{
    return printItems() + kitchenItems();
}

QList<FailedPrintItem> FailedPrintJobsBoard::printItems() const
{
    QList<FailedPrintItem> rows;
    for (const Entry& entry : m_entries) {
        const QPointer<PrintingController> controller = entry.owner;
        const PrintData job = entry.job;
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
    for (const FailedPrintItem& item : printItems())
        item.retry(restaurant);
    // One call, so that each screen gets its messages in their order.
    if (m_kitchenMessages) {
        QCoro::Task<void> retrying = m_kitchenMessages->retryAll();
    }
}

void FailedPrintJobsBoard::dismissAll()
{
    for (const QPointer<PrintingController>& controller : m_controllers) {
        if (controller)
            controller->add(DismissFailedPrintJobsEvent{});
    }
    if (m_kitchenMessages)
        m_kitchenMessages->dismissAll();
}

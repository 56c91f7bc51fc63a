#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"

#include "features/printing/domain/ticket_bytes.h"
#include "features/printing/presentation/printing_controller.h"

#include <algorithm>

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
    return int(m_entries.size());
}

bool FailedPrintJobsBoard::dismissing() const
{
    return std::any_of(m_controllers.begin(), m_controllers.end(),
                       [](const QPointer<PrintingController>& c) { return c && c->state().dismissing; });
}

QList<FailedPrintItem> FailedPrintJobsBoard::items() const
{
    QList<FailedPrintItem> rows;
    for (const Entry& entry : m_entries) {
        {
            const QPointer<PrintingController> controller = entry.owner;
            const PrintData job = entry.job;
            rows.append({printerOf(job).name, [controller, job](const Restaurant& restaurant) {
                             if (controller)
                                 controller->add(RetryPrintJobEvent{job, restaurant});
                         },
                         [controller, job] {
                             if (controller)
                                 controller->add(DismissPrintJobEvent{job});
                         }});
        }
    }
    return rows;
}

void FailedPrintJobsBoard::retryAll(const Restaurant& restaurant)
{
    for (const FailedPrintItem& item : items())
        item.retry(restaurant);
}

void FailedPrintJobsBoard::dismissAll()
{
    for (const QPointer<PrintingController>& controller : m_controllers) {
        if (controller)
            controller->add(DismissFailedPrintJobsEvent{});
    }
}

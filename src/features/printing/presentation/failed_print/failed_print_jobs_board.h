#pragma once

#include "core/printing/failed_prints.h"
#include "features/printing/domain/print_data/print_data.h"
#include "features/printing/presentation/failed_print/failed_print_item.h"

#include <QList>
#include <QPointer>

class PrintingController;

// The failed jobs of every printing controller of the run (the
// application-wide one and those of single screens), oldest failure first
// across all of them, for the one failed-print page.
class FailedPrintJobsBoard final : public FailedPrints {
    Q_OBJECT
public:
    using FailedPrints::FailedPrints;

    // Follows the controller for as long as it lives.
    void track(PrintingController* controller);

    int count() const override;
    // True while any controller is dropping its failed jobs.
    bool dismissing() const;
    QList<FailedPrintItem> items() const;
    // Sends every failed job again.
    void retryAll(const Restaurant& restaurant);
    // Drops the failed jobs of every controller.
    void dismissAll();

private:
    struct Entry {
        QPointer<PrintingController> owner;
        PrintData job;
    };

    // Follows the controllers' lists: a job gone from its list leaves, a
    // new one (a job that failed again too) joins at the end.
    void reconcile();

    QList<QPointer<PrintingController>> m_controllers;
    QList<Entry> m_entries;
};

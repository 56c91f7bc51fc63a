#pragma once

#include "core/kitchen/undelivered_kitchen_messages.h"
#include "core/printing/failed_prints.h"
#include "features/printing/layouts/print_data/print_data.h"
#include "features/printing/presentation/failed_print/failed_print_item.h"

#include <QList>
#include <QPointer>

#include <memory>

class PrintingController;
class PrintJobJournal;

// The failed jobs of every printing controller of the run (the
// application-wide one and those of single screens), oldest failure first
// across all of them, followed by the kitchen messages that did not reach
// their screens, for the one failed-print page. The count covers both.
class FailedPrintJobsBoard final : public FailedPrints {
    Q_OBJECT
public:
    // kitchenMessages: none when the run has no kitchen screens; journal:
    // the print jobs on their way, none when they are not kept.
    explicit FailedPrintJobsBoard(std::shared_ptr<UndeliveredKitchenMessages> kitchenMessages = nullptr,
                                  std::shared_ptr<PrintJobJournal> journal = nullptr, QObject* parent = nullptr);

    // Follows the controller for as long as it lives.
    void track(PrintingController* controller);

    int count() const override;
    int pending() const override;
    // True while any controller is dropping its failed jobs.
    bool dismissing() const;
    QList<FailedPrintItem> items() const;
    // Sends every failed job and every undelivered kitchen message again.
    void retryAll(const Restaurant& restaurant);
    // Drops the failed jobs of every controller and the kitchen messages.
    void dismissAll();

private:
    struct Entry {
        QPointer<PrintingController> owner;
        PrintData job;
    };

    // Follows the controllers' lists: a job gone from its list leaves, a
    // new one (a job that failed again too) joins at the end.
    void reconcile();
    QList<FailedPrintItem> printItems() const;
    QList<FailedPrintItem> kitchenItems() const;

    QList<QPointer<PrintingController>> m_controllers;
    QList<Entry> m_entries;
    std::shared_ptr<UndeliveredKitchenMessages> m_kitchenMessages;
    std::shared_ptr<PrintJobJournal> m_journal;
};

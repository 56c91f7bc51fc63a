#pragma once

#include "core/kitchen/undelivered_kitchen_messages.h"
#include "core/printing/failed_prints.h"
#include "features/printing/presentation/failed_print/failed_print_item.h"

#include <QList>
#include <QPointer>

#include <memory>

class PrintingController;
class PrintJobJournal;

// The failed jobs of the program's printing controller, in its order,
// followed by the kitchen messages that did not reach their screens, for
// the one failed-print page. The count covers both.
class FailedPrintJobsBoard final : public FailedPrints {
    Q_OBJECT
public:
    // kitchenMessages: none when the run has no kitchen screens; journal:
    // the print jobs on their way, none when they are not kept.
    explicit FailedPrintJobsBoard(std::shared_ptr<UndeliveredKitchenMessages> kitchenMessages = nullptr,
                                  std::shared_ptr<PrintJobJournal> journal = nullptr, QObject* parent = nullptr);

    // Follows the printing controller for as long as it lives.
    void follow(PrintingController* controller);

    int count() const override;
    int pending() const override;
    // True while the controller is dropping its failed jobs.
    bool dismissing() const;
    QList<FailedPrintItem> items() const;
    // Sends every failed job and every undelivered kitchen message again.
    void retryAll(const Restaurant& restaurant);
    // Drops the failed jobs and the kitchen messages.
    void dismissAll();

private:
    QList<FailedPrintItem> printItems() const;
    QList<FailedPrintItem> kitchenItems() const;

    QPointer<PrintingController> m_controller;
    std::shared_ptr<UndeliveredKitchenMessages> m_kitchenMessages;
    std::shared_ptr<PrintJobJournal> m_journal;
};

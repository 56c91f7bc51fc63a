#pragma once

#include "core/printing/print_requests.h"
#include "core/state/controller.h"
#include "features/printing/domain/dismiss_print_job_event.h"
#include "features/printing/domain/print_job_journal.h"
#include "features/printing/domain/print_job_queues.h"
#include "features/printing/domain/printing_state.h"
#include "features/printing/domain/retry_print_job_event.h"
#include "features/printing/domain/usecases/get_stored_printers.h"

#include <QCoro/QCoroTask>

#include <functional>

#include <chrono>
#include <memory>
#include <optional>

// Turns print requests into documents on the terminal's printers; the
// program has one. Every event starts its own handler at once; handlers run
// side by side and each job waits in its printer's line (PrintJobQueues),
// so no job reaches another job's printer. A job that does not reach its
// printer stays in failedJobs until it is retried or dismissed, and in the
// journal meanwhile, so that the next run lists it again.
class PrintingController : public Controller<PrintingState, PrintRequests> {
    Q_OBJECT
public:
    static inline const QString kNoPrinters = QStringLiteral("No se encontraron impresoras");
    static inline const QString kNoOrderPrinters =
        QStringLiteral("No hay impresoras configuradas para imprimir pedidos");
    static inline const QString kPrintingOrder = QStringLiteral("Imprimiendo orden...");
    // How long the dismissal shows its progress before the list empties.
    static constexpr std::chrono::milliseconds kDismissDelay{10};

    // journal: where every job is kept until it is printed or dismissed;
    // none keeps them in memory only.
    PrintingController(GetStoredPrinters getPrinters, std::shared_ptr<PrintJobQueues> queues,
                       std::shared_ptr<PrintJobJournal> journal = nullptr, QObject* parent = nullptr);

    void add(const PrintingEvent& event) override;
    void add(const RetryPrintJobEvent& event);
    void add(const DismissPrintJobEvent& event);
    PrintingActivity activity() const override;

private:
    QCoro::Task<void> handleRequest(PrintRequestedEvent event);
    QCoro::Task<void> printDocument(PrintDocumentEvent event, QList<Printer> printers);
    QCoro::Task<void> printKitchenOrder(PrintKitchenOrderEvent event, QList<Printer> printers);
    QCoro::Task<void> printSale(PrintSaleEvent event, QList<Printer> printers);
    QCoro::Task<void> printBill(PrintBillEvent event, QList<Printer> printers);
    QCoro::Task<void> printReceipt(PrintReceiptEvent event, QList<Printer> printers);
    QCoro::Task<void> printSubBill(PrintSubBillEvent event, QList<Printer> printers);
    QCoro::Task<void> printShiftReport(PrintShiftReportEvent event, QList<Printer> printers);
    QCoro::Task<void> printCashFlow(PrintCashFlowEvent event, QList<Printer> printers);
    QCoro::Task<void> printCancelledTickets(PrintCancelledTicketsEvent event, QList<Printer> printers);
    // One job per printer, each made for it by jobFor: served, printed and
    // finished in turn (with the loading status set per printer if asked).
    using JobFor = std::function<PrintData(const Printer&)>;
    QCoro::Task<void> printOnEach(QList<Printer> printers, JobFor jobFor, Restaurant restaurant, bool loadingEach);
    QCoro::Task<void> dismissFailedJobs();
    QCoro::Task<void> retry(RetryPrintJobEvent event);
    // The failed jobs an earlier run left join the list, ahead of any that
    // failed since.
    QCoro::Task<void> restoreKept();
    // The job as it goes now: its printer as configured now, looked up by
    // id; none when that printer is gone or the printers cannot be read
    // (why is in `why`).
    QCoro::Task<std::optional<PrintData>> withCurrentPrinter(PrintData job, std::shared_ptr<QString> why);

    // One kitchen document per printing group of the printer that holds any
    // of the lines (pending ones only unless allLines).
    QCoro::Task<void> printKitchenOrders(Printer printer, Ticket ticket, QList<OrderItem> lines, QString tpvName,
                                         bool allLines);
    // Builds the job's bytes, then sends them; a job that cannot be built
    // or sent is filed as failed. True when the printer took it. keptId: the
    // journal's entry of a failed job sent again.
    QCoro::Task<bool> runPrintJob(PrintData job, Restaurant restaurant, quint64 keptId = 0);

    void serve(const Printer& printer);
    void finishPrinter();
    void setLoading();
    void notice(const QString& text);
    void fileFailed(const PrintData& job, const QString& why, quint64 keptId);
    void forget(const PrintData& job);

    GetStoredPrinters m_getPrinters;
    std::shared_ptr<PrintJobQueues> m_queues;
    std::shared_ptr<PrintJobJournal> m_journal;
};

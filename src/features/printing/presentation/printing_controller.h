#pragma once

#include "core/printing/print_requests.h"
#include "core/state/controller.h"
#include "features/printing/domain/dismiss_print_job_event.h"
#include "features/printing/domain/print_job_queues.h"
#include "features/printing/domain/printing_state.h"
#include "features/printing/domain/retry_print_job_event.h"
#include "features/printing/domain/usecases/get_stored_printers.h"

#include <QCoro/QCoroTask>

#include <functional>

#include <chrono>
#include <memory>

// Turns print requests into documents on the terminal's printers. Every
// event starts its own handler at once; handlers run side by side and each
// job waits in its printer's line (PrintJobQueues), so no job reaches
// another job's printer. A job that does not reach its printer stays in
// failedJobs until it is retried or dismissed.
class PrintingController : public Controller<PrintingState, PrintRequests> {
    Q_OBJECT
public:
    static inline const QString kNoPrinters = QStringLiteral("No se encontraron impresoras");
    static inline const QString kNoOrderPrinters =
        QStringLiteral("No hay impresoras configuradas para imprimir pedidos");
    static inline const QString kPrintingOrder = QStringLiteral("Imprimiendo orden...");
    // How long the dismissal shows its progress before the list empties.
    static constexpr std::chrono::milliseconds kDismissDelay{10};

    PrintingController(GetStoredPrinters getPrinters, std::shared_ptr<PrintJobQueues> queues,
                       QObject* parent = nullptr);

    void add(const PrintingEvent& event) override;
    void add(const RetryPrintJobEvent& event);
    void add(const DismissPrintJobEvent& event);
    PrintingActivity activity() const override;

private:
    template <typename Change>
    void update(Change&& change)
    {
        PrintingState next = state();
        change(next);
        emitState(std::move(next));
    }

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
    QCoro::Task<void> openCashDrawer(QList<Printer> printers);
    // One job per printer, each made for it by jobFor: served, printed and
    // finished in turn (with the loading status set per printer if asked).
    using JobFor = std::function<PrintData(const Printer&)>;
    QCoro::Task<void> printOnEach(QList<Printer> printers, JobFor jobFor, Restaurant restaurant, bool loadingEach);
    QCoro::Task<void> dismissFailedJobs();
    QCoro::Task<void> retry(RetryPrintJobEvent event);

    // One kitchen document per printing group of the printer that holds any
    // of the lines (pending ones only unless allLines).
    QCoro::Task<void> printKitchenOrders(Printer printer, Ticket ticket, QList<OrderItem> lines, QString tpvName,
                                         bool allLines);
    // Builds the job's bytes, then sends them; a job that cannot be built
    // or sent is filed as failed. True when the printer took it.
    QCoro::Task<bool> runPrintJob(PrintData job, Restaurant restaurant);

    void serve(const Printer& printer);
    void finishPrinter();
    void setLoading();
    void notice(const QString& text);
    void fileFailed(const PrintData& job, const QString& why);

    GetStoredPrinters m_getPrinters;
    std::shared_ptr<PrintJobQueues> m_queues;
};

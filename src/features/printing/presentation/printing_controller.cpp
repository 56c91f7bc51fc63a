/*
 * Turns print events into jobs for the stored printers and tracks the progress in PrintingState. A
 * request goes from add() to handleRequest(), which reads the printers, then to printDocument(),
 * which picks the handler for the document. The handlers choose printers by what they print, build
 * the jobs and await them one at a time. Coroutines own their arguments by value, and those that
 * use the controller after an await first check a QPointer to it. Dismissals skip the printers and
 * work on the list of failed jobs.
 */
#include "features/printing/presentation/printing_controller.h"

#include "core/clock/clock.h"
#include "core/clock/clock_delay.h"
#include "features/printing/domain/cash_drawer.h"
#include "features/printing/domain/document_jobs.h"
#include "features/printing/domain/kitchen_lines.h"
#include "features/printing/domain/ticket_bytes.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

using namespace document_jobs;

PrintingController::PrintingController(GetStoredPrinters getPrinters, std::shared_ptr<PrintJobQueues> queues,
                                       std::shared_ptr<PrintJobJournal> journal, QObject* parent)
    : Controller(PrintingState{}, parent)
    , m_getPrinters(std::move(getPrinters))
    , m_queues(std::move(queues))
    , m_journal(std::move(journal))
{
    // Kept jobs are restored only once every member is set. Without a journal there are none to
    // restore.
    if (m_journal)
        restoreKept();
}

// The tasks started here are not awaited: add() returns when the work first suspends, and the work
// goes on by itself. That is why handleRequest() takes its event by value, as the caller's event
// may be gone by then.
void PrintingController::add(const PrintingEvent& event)
{
    // The last branch takes whatever the ones above do not name, so a new event type needs its own
    // branch or it would dismiss the failed jobs.
    std::visit(
        [this](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, PrintRequestedEvent>)
                handleRequest(e);
            else if constexpr (std::is_same_v<Event, OpenCashDrawerEvent>)
                openCashDrawer(m_queues, e.printers);
            else
                dismissFailedJobs();
        },
        event);
}

void PrintingController::add(const RetryPrintJobEvent& event)
{
    retry(event);
}

void PrintingController::add(const DismissPrintJobEvent& event)
{
    change([&](PrintingState& s) {
        // The job is found by equality and may already be gone, in which case the list stays as it
        // is. forget() is called either way.
        const qsizetype at = s.failedJobs.indexOf(event.job);
        if (at >= 0)
            s.failedJobs.removeAt(at);
    });
    forget(event.job);
}

PrintingActivity PrintingController::activity() const
{
    const PrintingState& s = state();
    return {s.status, s.message, s.errorMessage, int(s.failedJobs.size())};
}

QCoro::Task<void> PrintingController::handleRequest(PrintRequestedEvent event)
{
    // The controller may be destroyed while a coroutine waits. This pointer lives in the
    // coroutine's own frame, so it can still be read then, while the members cannot.
    QPointer<PrintingController> self(this);
    auto reading = m_getPrinters();
    const Result<QList<Printer>> printers = co_await reading;
    if (!self)
        co_return;
    // A failed read ends the request with an error message and without a failed job, so the
    // document is not listed for a retry.
    if (printers.isFailure()) {
        change([&](PrintingState& s) {
            s.status = BlocDataStatus::failure;
            s.errorMessage = printers.failure().message();
        });
        co_return;
    }
    if (printers.value().isEmpty()) {
        notice(kNoPrinters);
        co_return;
    }
    change([&](PrintingState& s) { s.printers = printers.value(); });
    // The document is printed on the list read here, even when another
    // request reads a newer one meanwhile.
    auto printing = printDocument(std::move(event.event), printers.value());
    co_await printing;
}

QCoro::Task<void> PrintingController::printDocument(PrintDocumentEvent event, QList<Printer> printers)
{
    // The visitor is a plain function that hands back the handler's task, not a coroutine, so its
    // captures are needed only during the visit. The event and the printers are moved into the
    // handler. Cancelled tickets take the last branch, where any new document type without a
    // branch of its own would also end up.
    QCoro::Task<void> printing = std::visit(
        [this, &printers](auto& e) -> QCoro::Task<void> {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, PrintKitchenOrderEvent>)
                return printKitchenOrder(std::move(e), std::move(printers));
            else if constexpr (std::is_same_v<Event, PrintSaleEvent>)
                return printSale(std::move(e), std::move(printers));
            else if constexpr (std::is_same_v<Event, PrintBillEvent>)
                return printBill(std::move(e), std::move(printers));
            else if constexpr (std::is_same_v<Event, PrintReceiptEvent>)
                return printReceipt(std::move(e), std::move(printers));
            else if constexpr (std::is_same_v<Event, PrintSubBillEvent>)
                return printSubBill(std::move(e), std::move(printers));
            else if constexpr (std::is_same_v<Event, PrintShiftReportEvent>)
                return printShiftReport(std::move(e), std::move(printers));
            else if constexpr (std::is_same_v<Event, PrintCashFlowEvent>)
                return printCashFlow(std::move(e), std::move(printers));
            else
                return printCancelledTickets(std::move(e), std::move(printers));
        },
        event);
    co_await std::move(printing);
}

// Runs one job for each printing group of the printer that has lines to show. With two groups and
// lines that fall only in the first, one order is printed and the second group is skipped, so no
// empty order comes out. The printer is a copy, which keeps the loop over its groups valid across
// the awaits.
QCoro::Task<void> PrintingController::printKitchenOrders(Printer printer, Ticket ticket, QList<OrderItem> lines,
                                                         QString tpvName, bool allLines)
{
    QPointer<PrintingController> self(this);
    for (const PrintingGroup& group : printer.printingGroups) {
        QList<OrderItem> selected = KitchenLines::forGroup(group, lines, allLines);
        if (selected.isEmpty())
            continue;
        change([](PrintingState& s) {
            s.message = kPrintingOrder;
            s.status = BlocDataStatus::loading;
        });
        // An order is run with an empty Restaurant, unlike receipts and bills, which get the one
        // from their event.
        auto running = runPrintJob(PrintData(kitchenOrderJob(printer, ticket, tpvName, std::move(selected))),
                                   Restaurant{});
        co_await running;
        if (!self)
            co_return;
    }
}

QCoro::Task<void> PrintingController::printKitchenOrder(PrintKitchenOrderEvent event, QList<Printer> printers)
{
    QPointer<PrintingController> self(this);
    const QList<Printer> orderPrinters = printersThat(printers, printsOrders);
    if (orderPrinters.isEmpty()) {
        notice(kNoOrderPrinters);
        co_return;
    }
    for (const Printer& printer : orderPrinters) {
        // Names the printer in the state for as long as its orders run; finishPrinter() clears it
        // again.
        serve(printer);
        auto printing = printKitchenOrders(printer, event.ticket, event.items, event.tpvName, false);
        co_await printing;
        if (!self)
            co_return;
        finishPrinter();
    }
}

QCoro::Task<void> PrintingController::printSale(PrintSaleEvent event, QList<Printer> printers)
{
    QPointer<PrintingController> self(this);
    // Without a receipt that opens it, the drawer opens on its own first.
    if (std::none_of(printers.begin(), printers.end(), printsReceiptsAutomatically)) {
        auto opening = openCashDrawer(m_queues, printers);
        co_await opening;
        if (!self)
            co_return;
    }
    for (const Printer& printer : printers) {
        // One printer may do both: its kitchen orders are awaited before its receipt starts.
        if (printsOrders(printer)) {
            setLoading();
            auto printing = printKitchenOrders(printer, event.ticket, event.billInfo.items, event.tpvName, false);
            co_await printing;
            if (!self)
                co_return;
        }
        if (printsReceiptsAutomatically(printer)) {
            setLoading();
            PrintData job = receiptJob(printer, event.ticket, event.billInfo, event.employeeName, event.tpvName,
                                       event.payments, TicketType::sale);
            auto running = runPrintJob(std::move(job), event.restaurant);
            co_await running;
            if (!self)
                co_return;
        }
        finishPrinter();
    }
}

QCoro::Task<void> PrintingController::printBill(PrintBillEvent event, QList<Printer> printers)
{
    QPointer<PrintingController> self(this);
    // Refers into the event, which the coroutine's frame owns, so it stays valid across the awaits
    // below.
    const QList<OrderItem>& lines = event.billInfo.items;
    for (const Printer& printer : printers) {
        // The bill depends on reprintBill, but the orders below run for every value. After
        // reprintBill, a printer that does both prints the bill first and then the lines the
        // kitchen has not seen.
        if (event.updatedAfter == TicketUpdatedAfter::reprintBill && printsReceipts(printer)) {
            auto running = runPrintJob(PrintData(billJob(printer, event)), event.restaurant);
            co_await running;
            if (!self)
                co_return;
        }
        if (printsOrders(printer)) {
            // A reprinted order shows every line once; otherwise only what
            // the kitchen has not seen.
            const bool allLines = event.updatedAfter == TicketUpdatedAfter::reprintOrder;
            auto printing = printKitchenOrders(printer, event.ticket, lines, event.tpvName, allLines);
            co_await printing;
            if (!self)
                co_return;
        }
        finishPrinter();
    }
}

QCoro::Task<void> PrintingController::printReceipt(PrintReceiptEvent event, QList<Printer> printers)
{
    setLoading();
    const QList<Printer> receiptPrinters = printersThat(printers, printsReceipts);
    // Having no receipt printer ends in success with no notice, unlike a kitchen order without
    // order printers. The state has to leave loading, which was set just above.
    if (receiptPrinters.isEmpty()) {
        change([](PrintingState& s) { s.status = BlocDataStatus::success; });
        co_return;
    }
    // The closure copies the event, because printOnEach() calls it again for each printer, after
    // earlier awaits.
    auto printing = printOnEach(
        receiptPrinters,
        [event](const Printer& printer) {
            return PrintData(receiptJob(printer, event.ticket, event.billInfo, event.employeeName, event.tpvName,
                                        event.payments, event.ticketType));
        },
        event.restaurant, false);
    co_await printing;
}

QCoro::Task<void> PrintingController::printSubBill(PrintSubBillEvent event, QList<Printer> printers)
{
    // A sub-bill asked for by hand goes to every printer that prints receipts; otherwise it goes
    // only to those that print them automatically.
    auto printing = printOnEach(
        printersThat(printers, event.manual ? printsReceipts : printsReceiptsAutomatically),
        [event](const Printer& printer) { return PrintData(subBillJob(printer, event)); }, event.restaurant, true);
    co_await printing;
}

QCoro::Task<void> PrintingController::printShiftReport(PrintShiftReportEvent event, QList<Printer> printers)
{
    auto printing = printOnEach(
        printersThat(printers, printsReceipts),
        [event](const Printer& printer) { return PrintData(shiftReportJob(printer, event)); }, event.restaurant,
        false);
    co_await printing;
}

QCoro::Task<void> PrintingController::printCashFlow(PrintCashFlowEvent event, QList<Printer> printers)
{
    auto printing = printOnEach(
        printersThat(printers, printsReceipts),
        [event](const Printer& printer) { return PrintData(cashFlowJob(printer, event)); }, Restaurant{}, false);
    co_await printing;
}

// Runs one job per printer, each awaited before the next starts. The list and the closure are
// taken by value, since callers pass temporaries that must last through the awaits. loadingEach
// sets the loading status again for each printer, after finishPrinter() has set success for the
// one before.
QCoro::Task<void> PrintingController::printOnEach(QList<Printer> printers, JobFor jobFor, Restaurant restaurant,
                                                  bool loadingEach)
{
    QPointer<PrintingController> self(this);
    for (const Printer& printer : printers) {
        serve(printer);
        if (loadingEach)
            setLoading();
        auto running = runPrintJob(jobFor(printer), restaurant);
        co_await running;
        if (!self)
            co_return;
        finishPrinter();
    }
}

QCoro::Task<void> PrintingController::printCancelledTickets(PrintCancelledTicketsEvent event,
                                                            QList<Printer> printers)
{
    QPointer<PrintingController> self(this);
    for (const Printer& printer : printersThat(printers, printsOrders)) {
        serve(printer);
        // Each ticket is printed on its own, so two order printers and three tickets make six
        // calls of printKitchenOrders(), and each call still skips groups without lines.
        for (const Ticket& ticket : event.tickets) {
            auto printing = printKitchenOrders(printer, ticket, cancelledLines(ticket), event.tpvName, false);
            co_await printing;
            if (!self)
                co_return;
        }
        finishPrinter();
    }
}

QCoro::Task<void> PrintingController::dismissFailedJobs()
{
    QPointer<PrintingController> self(this);
    // Only the jobs listed now go: one that fails meanwhile was never seen.
    const QList<PrintData> dropped = state().failedJobs;
    // The jobs stay listed during the delay, and the flag lets the failed-print page show its
    // progress and hold back from closing.
    change([](PrintingState& s) {
        s.status = BlocDataStatus::initial;
        s.dismissing = true;
    });
    co_await clockDelay(kDismissDelay);
    if (!self)
        co_return;
    for (const PrintData& job : dropped)
        forget(job);
    // The list, the flag and the status change in one step, so the change that ends the dismissal
    // already shows the shortened list, and the page can close on it.
    change([&](PrintingState& s) {
        for (const PrintData& job : dropped) {
            // Each job is looked up anew, because removals shift the positions and a job may have
            // been dismissed on its own during the delay.
            const qsizetype at = s.failedJobs.indexOf(job);
            if (at >= 0)
                s.failedJobs.removeAt(at);
        }
        s.dismissing = false;
        s.status = BlocDataStatus::initial;
        s.currentPrinter = Printer::blank();
    });
}

void PrintingController::serve(const Printer& printer)
{
    change([&](PrintingState& s) { s.currentPrinter = printer; });
}

// Ends a printer's turn. Success is set without a look at how its jobs went.
void PrintingController::finishPrinter()
{
    change([](PrintingState& s) {
        s.currentPrinter = Printer::blank();
        s.status = BlocDataStatus::success;
    });
}

void PrintingController::setLoading()
{
    change([](PrintingState& s) { s.status = BlocDataStatus::loading; });
}

// Reports something the user should know that is not a failure: the status becomes success, and
// the text goes both into the state and out as a signal, which a closed controller no longer
// sends.
void PrintingController::notice(const QString& text)
{
    change([&](PrintingState& s) {
        s.status = BlocDataStatus::success;
        s.message = text;
    });
    if (!isClosed())
        Q_EMIT noticed(text);
}

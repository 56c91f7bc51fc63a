/*
 * Picks printers by what they may print and builds the job for each kind of document from a
 * ticket, a payment or an event. Each job names one printer, so a document for several printers
 * needs one job for each. Receipts, bills and sub-bills share one structure and the payment print
 * type; ticketType tells them apart. Nothing is sent or stored here.
 */
#include "features/printing/domain/document_jobs.h"

#include <algorithm>

namespace document_jobs {

namespace {

PrintDataCommon common(const Printer& printer, PrintDataType type, const QString& employeeName,
                       const QString& tpvName)
{
    // The values are matched by position, and the two names are both strings: swapping them would
    // compile and print the wrong one.
    return {printer, type, employeeName, tpvName};
}

} // namespace

bool printsReceipts(const Printer& printer)
{
    return printer.canPrintReceipts;
}

bool printsReceiptsAutomatically(const Printer& printer)
{
    // Both flags are needed; the automatic one has no effect on a printer that may not print
    // receipts.
    return printer.canPrintReceipts && printer.canPrintReceiptsAutomatic;
}

bool printsOrders(const Printer& printer)
{
    return printer.canPrintOrders;
}

// Keeps the order of the list and gives an empty one when nothing fits. With A and C printing
// receipts and B only orders, printsReceipts turns A, B, C into A, C.
QList<Printer> printersThat(const QList<Printer>& printers, bool (*test)(const Printer&))
{
    QList<Printer> chosen;
    std::copy_if(printers.begin(), printers.end(), std::back_inserter(chosen), test);
    return chosen;
}

TicketPrintData receiptJob(const Printer& printer, const Ticket& ticket, const BillInfo& billInfo,
                           const QString& employeeName, const QString& tpvName, const QList<Payment>& payments,
                           TicketType type)
{
    TicketPrintData job;
    // The cast assigns only the shared base part; the document's own fields are set one by one
    // below.
    static_cast<PrintDataCommon&>(job) = common(printer, PrintDataType::payment, employeeName, tpvName);
    job.ticketId = ticket.id;
    job.folio = ticket.folio;
    job.tpvId = ticket.tpvId;
    job.billInfo = billInfo;
    job.subBills = payments;
    job.ticketType = type;
    job.closedAt = ticket.closedAt;
    return job;
}

KitchenOrderPrintData kitchenOrderJob(const Printer& printer, const Ticket& ticket, const QString& tpvName,
                                      QList<OrderItem> lines)
{
    KitchenOrderPrintData job;
    // The employee comes from the ticket itself here, while the other builders use the name they
    // are given.
    static_cast<PrintDataCommon&>(job) = common(printer, PrintDataType::order, ticket.employee.name, tpvName);
    job.ticketId = ticket.id;
    job.ticketName = ticket.name;
    job.deliveryMethod = ticket.deliveryMethod;
    // Kitchen orders are numbered by folio3, whereas receiptJob carries folio.
    job.orderNumber = ticket.folio3;
    job.orderItems = std::move(lines);
    return job;
}

// Leaves folio, tpvId, subBills and closedAt at their defaults, so a layout for the bill type
// cannot rely on them.
TicketPrintData billJob(const Printer& printer, const PrintBillEvent& event)
{
    TicketPrintData bill;
    static_cast<PrintDataCommon&>(bill) = common(printer, PrintDataType::payment, event.employeeName, event.tpvName);
    bill.ticketId = event.ticket.id;
    bill.billInfo = event.billInfo;
    bill.ticketType = TicketType::bill;
    return bill;
}

TicketPrintData subBillJob(const Printer& printer, const PrintSubBillEvent& event)
{
    TicketPrintData job;
    static_cast<PrintDataCommon&>(job) = common(printer, PrintDataType::payment, event.employeeName, event.tpvName);
    job.ticketId = event.payment.ticketId;
    // The folio of a sub-bill is the payment's id, not the ticket's folio.
    job.folio = event.payment.id;
    job.billInfo = event.billInfo;
    job.subBills = {event.payment};
    job.ticketType = TicketType::subBill;
    return job;
}

ShiftReportPrintData shiftReportJob(const Printer& printer, const PrintShiftReportEvent& event)
{
    ShiftReportPrintData job;
    // Only here does the print type come from the event; the other builders fix it.
    static_cast<PrintDataCommon&>(job) = common(printer, event.printType, event.employeeName, event.tpvName);
    job.restaurant = event.restaurant;
    job.shift = event.shift;
    job.deposits = event.deposits;
    job.outflows = event.outflows;
    job.isClosed = event.closed;
    return job;
}

CashFlowPrintData cashFlowJob(const Printer& printer, const PrintCashFlowEvent& event)
{
    CashFlowPrintData job;
    static_cast<PrintDataCommon&>(job) = common(printer, PrintDataType::cashflow, event.employeeName, event.tpvName);
    job.cashFlow = event.cashFlow;
    return job;
}

// Marks each line as cancelled on a new item and leaves the ticket as it was; a ticket without
// items gives an empty list.
QList<OrderItem> cancelledLines(const Ticket& ticket)
{
    QList<OrderItem> lines;
    for (const TicketItem& item : ticket.items)
        lines.append(OrderItem::fromTicketItem(item).withCanceled(true));
    return lines;
}

} // namespace document_jobs

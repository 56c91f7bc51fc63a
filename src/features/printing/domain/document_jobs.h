#pragma once

#include "core/printing/print_document_events.h"
#include "features/printing/layouts/print_data/print_data.h"

#include <QList>

// Which printers take which documents, and the print job each document
// event makes for one printer.
namespace document_jobs {

bool printsReceipts(const Printer& printer);
bool printsReceiptsAutomatically(const Printer& printer);
bool printsOrders(const Printer& printer);
QList<Printer> printersThat(const QList<Printer>& printers, bool (*test)(const Printer&));

// The receipt of a closed ticket: a sale's, or one printed again.
TicketPrintData receiptJob(const Printer& printer, const Ticket& ticket, const BillInfo& billInfo,
                           const QString& employeeName, const QString& tpvName, const QList<Payment>& payments,
                           TicketType type);
// One printing group's kitchen document; it names the employee who owns the ticket.
KitchenOrderPrintData kitchenOrderJob(const Printer& printer, const Ticket& ticket, const QString& tpvName,
                                      QList<OrderItem> lines);
TicketPrintData billJob(const Printer& printer, const PrintBillEvent& event);
TicketPrintData subBillJob(const Printer& printer, const PrintSubBillEvent& event);
ShiftReportPrintData shiftReportJob(const Printer& printer, const PrintShiftReportEvent& event);
CashFlowPrintData cashFlowJob(const Printer& printer, const PrintCashFlowEvent& event);

// A cancelled ticket's lines as kitchen lines, each marked cancelled.
QList<OrderItem> cancelledLines(const Ticket& ticket);

} // namespace document_jobs

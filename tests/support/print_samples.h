#pragma once

#include "features/printing/layouts/print_data/kitchen_order_print_data.h"
#include "features/printing/layouts/print_data/ticket_print_data.h"
#include "model/cash/cash_flow.h"
#include "model/cash/shift.h"
#include "model/enums/printer_paper_size.h"
#include "model/printing/printer.h"
#include "model/staff/restaurant.h"

#include <QDateTime>
#include <QImage>

// A fixed day at La Cazuela de Doña Lupe (the demo seed's restaurant) for
// the printed documents: an order of "Mesa 4" with a variant, modifiers, a
// weighed line and comments, paid part in cash with change and part by
// card, a deposit and an outflow, and the shift they belong to.
namespace PrintSamples {

// 16 December 2026, 21:05 in Mexico City (UTC-6).
QDateTime now();
QDateTime at(int hour, int minute);

Printer printer(PrinterPaperSize paper);
// The 80 mm printer under another id and name, at that address.
Printer printerAt(qint64 id, const QString& name, const QString& address);
// 240 x 80 dots: a frame with a diagonal, drawn dot by dot.
QImage logo();
Restaurant restaurant();

OrderItem latteWithOptions(); // variant Grande, two chosen options, 2 units
OrderItem tacosWithComment(); // 3 units, options, a comment
OrderItem carnitasByWeight(); // 0.750 kg at $380.00 per kilo
OrderItem soup(); // 1 unit, a comment
QList<OrderItem> orderLines();
Customer customer();
BillInfo bill();

Payment cashPayment(); // 400.00 of 613.00, 500.00 handed over
Payment cardPayment(); // the other 213.00

KitchenOrderPrintData kitchenOrder(PrinterPaperSize paper);
TicketPrintData sale(PrinterPaperSize paper);
TicketPrintData billToPay(PrinterPaperSize paper);
TicketPrintData subBill(PrinterPaperSize paper);

CashFlow deposit();
CashFlow outflow();
// Closed, with sales in cash and by card and the amounts declared for both.
Shift closedShift();

} // namespace PrintSamples

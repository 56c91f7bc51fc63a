/*
 * Lays out the ticket a kitchen works from: order number, ticket name, date, employee and
 * terminal, delivery method, then a block per order line. Quantities, names and options are
 * printed large or plain for reading at a distance, and no line totals appear. The document ends
 * with a cut and sends no drawer pulse.
 */
#include "features/printing/layouts/kitchen_order_layout.h"

#include "core/formats/date_format.h"
#include "core/money/order_line_amount.h"
#include "features/printing/layouts/order_line_block.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/print_styles.h"
#include "features/printing/layouts/printer_settings.h"
#include "platform/escpos/escpos_document.h"

#include <algorithm>

namespace {

// Whole units for a line sold by the unit; the quantity to dispatch with
// three decimals for any other.
QString kitchenQuantity(const OrderItem& line)
{
    // Two units print as "2", while a line with 0.25 to dispatch prints as "0.250". The two cases
    // read different fields of the line.
    if (order_amounts::isSoldByUnit(line))
        return QString::number(line.quantity);
    return PrintFormats::threeDecimals(line.quantityToDispatch);
}

void lineBlock(const OrderItem& line, EscPosDocument& document)
{
    // The quantity and name share one text, so 2 units of "Taco" with variant "Grande" give "2 x
    // Taco(Grande)".
    document.text(kitchenQuantity(line) + QStringLiteral(" x ") + orderLineName(line),
                  {.bold = true, .width = 2});
    // The modifier's own name heads its options here, even when it has none; formatOrderLine
    // prints the options alone.
    for (const Modifier& modifier : line.modifiersSelected) {
        document.text(modifier.name);
        for (const ModifierOption& option : modifier.options)
            document.text(QStringLiteral("  +") + option.name + PrintFormats::optionPrice(option.price));
    }
    if (!line.comments.isEmpty())
        document.text(QStringLiteral("  **") + line.comments, {.bold = true, .height = 2});
}

} // namespace

QByteArray buildKitchenOrderTicket(const KitchenOrderPrintData& job, const QDateTime& now)
{
    EscPosDocument document(PrinterSettings::paperOf(job.printer.paperWidth));
    document.selectCodeTable();
    // One cancelled line is enough to mark the whole ticket as cancelled, and an empty list marks
    // nothing. The lines themselves carry no mark of their own, so a job should not mix cancelled
    // and active lines.
    const bool cancelled = std::any_of(job.orderItems.cbegin(), job.orderItems.cend(),
                                       [](const OrderItem& line) { return line.isCanceled; });
    if (cancelled) {
        document.text(QStringLiteral("*** ANULADA ***"), PrintStyles::heading(2, 2));
        document.blankLines(1);
    }
    document.text(QStringLiteral("ORDEN #") + QString::number(job.orderNumber), PrintStyles::heading(2, 2));
    document.text(job.ticketName, {.bold = true, .height = 2, .width = 2});
    document.blankLines(1);
    document.text(formatDate(now, UiDateFormats::dateTimeFormat));
    document.text(job.employeeName + QStringLiteral(", ") + job.tpvName);
    document.rule();
    document.text(job.deliveryMethod, PrintStyles::heading(1, 2));
    document.rule();
    for (qsizetype i = 0; i < job.orderItems.size(); ++i) {
        lineBlock(job.orderItems[i], document);
        // Blank lines go between blocks and not after the last: three lines give two gaps, and the
        // closing rule follows directly.
        if (i + 1 < job.orderItems.size())
            document.blankLines(1);
    }
    document.rule();
    document.blankLines(1);
    document.cut(PrinterSettings::cutModeOf(job.printer));
    return document.bytes();
}

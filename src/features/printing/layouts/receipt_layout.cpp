/*
 * Builds the bill, sub-bill, sale receipt and reprinted receipt with one sequence: logo, opening,
 * order lines, totals, footer, cut. The helpers append to the same document, so their order is the
 * order on paper. The ticket type picks the differences: the total's label, the suggested tip, the
 * amount owed, the date line and the drawer pulse.
 */
#include "features/printing/layouts/receipt_layout.h"

#include "core/formats/date_format.h"
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/printing/layouts/customer_block.h"
#include "features/printing/layouts/order_line_block.h"
#include "features/printing/layouts/payment_block.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/print_styles.h"
#include "features/printing/layouts/printer_settings.h"
#include "platform/escpos/escpos_document.h"

#include <QImage>

namespace {

bool isSaleOrReceipt(TicketType type)
{
    return type == TicketType::sale || type == TicketType::receipt;
}

std::int64_t totalCents(const BillInfo& bill)
{
    std::int64_t total = 0;
    // Each line is turned into cents before it is added, so the total is exactly the sum of the
    // amounts printed beside the lines.
    for (const OrderItem& line : bill.items)
        total += order_amounts::lineCents(line);
    return total;
}

// The black logo, when the printer prints pictures and the logo decodes.
void logo(const TicketPrintData& job, const Restaurant& restaurant, EscPosDocument& document)
{
    // A printer without graphics must not be sent image data, so its setting is checked before the
    // logo is decoded.
    if (!job.printer.canPrintGraphics || !restaurant.imageBlack)
        return;
    const QImage picture = QImage::fromData(*restaurant.imageBlack);
    // QImage::fromData returns a null image for bytes it cannot decode; the receipt then goes on
    // without a logo.
    if (!picture.isNull())
        document.image(picture);
}

void opening(const TicketPrintData& job, const Restaurant& restaurant, EscPosDocument& document)
{
    document.text(restaurant.name, PrintStyles::boldCentered);
    // The header brings its own blank line and rule, so a missing or empty one leaves no gap
    // behind.
    if (restaurant.headerText && !restaurant.headerText->isEmpty()) {
        document.blankLines(1);
        document.rule();
        document.text(*restaurant.headerText, PrintStyles::boldCentered);
    }
    document.blankLines(1);
    if (job.billInfo.name && !job.billInfo.name->isEmpty())
        document.text(QStringLiteral("Pedido: ") + *job.billInfo.name);
    document.text(QStringLiteral("Empleado: ") + job.employeeName);
    document.text(QStringLiteral("TPV: ") + job.tpvName);
    // The customer block ends without a rule, so the one below closes it as well as opening the
    // delivery method.
    if (job.billInfo.customer && !job.billInfo.customer->isEmpty())
        formatCustomer(*job.billInfo.customer, document);
    document.rule();
    // The delivery method sits between two rules even when it is missing, in which case the text
    // is empty.
    document.text(job.billInfo.deliveryMethod.value_or(QString()));
    document.rule();
    if (job.billInfo.comment && !job.billInfo.comment->isEmpty()) {
        document.text(*job.billInfo.comment);
        document.rule();
    }
}

void totals(const TicketPrintData& job, const Restaurant& restaurant, EscPosDocument& document)
{
    const std::int64_t total = totalCents(job.billInfo);
    const TextStyle label{.bold = true, .height = 2};
    const TextStyle figure{.bold = true, .align = TextAlign::right, .height = 2};
    // The bill is printed before payment, so its total is labelled as pending. shortAmount drops a
    // final zero here, so 15000 cents show as $150.0, while the rows below use two decimals.
    document.row({{8, job.ticketType == TicketType::bill ? QStringLiteral("Pendiente de cobro") : QStringLiteral("Total"), label},
                  {4, PrintFormats::shortAmount(total), figure}});
    // Sub-bills carry no tip line, because the total here covers all the items of the ticket and
    // not one payer's part.
    if (restaurant.suggestedTip > 0 && job.ticketType != TicketType::subBill) {
        document.blankLines(1);
        // The tip is a percentage of the total in cents: 10 on 15000 gives 1500, printed as
        // $15.00.
        document.row({{8, QStringLiteral("Propina sugerida %1%").arg(restaurant.suggestedTip), PrintStyles::bold},
                      {4, PrintFormats::amount(money::fraction(total, restaurant.suggestedTip, 100)), PrintStyles::boldRight}});
    }
    // The amount owed is shown for a sub-bill, even with a single payment, and for any ticket with
    // several payments. A sale with one payment skips it, as it would repeat the total.
    const bool split = job.ticketType == TicketType::subBill || job.subBills.size() > 1;
    for (const Payment& payment : job.subBills)
        formatPayment(payment, split, document);
}

void footer(const TicketPrintData& job, const Restaurant& restaurant, const QDateTime& now, EscPosDocument& document)
{
    document.rule();
    // The default thanks stand in for a footer that was never set; one set to an empty text is
    // kept as it is.
    document.text(restaurant.footerText.value_or(QStringLiteral("Agradecemos su preferencia")), PrintStyles::boldCentered);
    document.blankLines(1);
    // A sub-bill is dated when it is printed, a sale or receipt by its closing time, and a bill
    // gets no date.
    if (job.ticketType == TicketType::subBill)
        document.text(formatDate(now, UiDateFormats::dateTimeFormat));
    if (isSaleOrReceipt(job.ticketType)) {
        // Date and hour are both taken from this one value, so they cannot come from different
        // moments.
        const QDateTime closed = job.closedAt.value_or(now);
        // Terminal 3 with folio 7 prints "#3-0007"; a ticket without a terminal prints 0 in its
        // place.
        document.row({{9, formatDate(closed) + QLatin1Char(' ') + formatDate(closed, UiDateFormats::hourFormat), PrintStyles::plain},
                      {3, QStringLiteral("#%1-").arg(job.tpvId.value_or(0)) + PrintFormats::folio(job.folio), PrintStyles::right}});
    }
}

} // namespace

QByteArray buildReceiptTicket(const TicketPrintData& job, const Restaurant& restaurant, const QDateTime& now)
{
    EscPosDocument document(PrinterSettings::paperOf(job.printer.paperWidth));
    document.selectCodeTable();
    document.blankLines(1);
    logo(job, restaurant, document);
    opening(job, restaurant, document);
    for (const OrderItem& line : job.billInfo.items)
        formatOrderLine(line, document);
    document.rule();
    totals(job, restaurant, document);
    footer(job, restaurant, now, document);
    document.cut(PrinterSettings::cutModeOf(job.printer));
    // A sale alone opens the drawer, so printing a bill, a sub-bill or a reprint leaves it shut.
    if (job.ticketType == TicketType::sale)
        document.drawerPulse(PrinterSettings::drawerPinOf(job.printer));
    return document.bytes();
}

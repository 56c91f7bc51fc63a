/*
 * Builds a cash movement slip from top to bottom in one EscPosDocument: heading, employee and
 * terminal, amount, comment, signature lines, then the cut and the drawer pulse. The order of the
 * calls is the order on paper, so the bytes are taken last. A disabled movement gets an extra
 * heading and one signature line fewer.
 */
#include "features/printing/layouts/cash_flow_slip_layout.h"

#include "core/formats/date_format.h"
#include "core/money/cents.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/print_styles.h"
#include "features/printing/layouts/printer_settings.h"
#include "platform/escpos/escpos_document.h"

namespace {

// A signature line with the signer's name under it, in the last two thirds.
void signature(const QString& signer, EscPosDocument& document)
{
    document.rule();
    // The widths add up to 12, as in every row of these layouts: 4 empty units push the name into
    // the other 8.
    document.row({{4, QString(), PrintStyles::plain}, {8, signer, PrintStyles::right}});
}

} // namespace

QByteArray buildCashFlowTicket(const CashFlow& cashFlow, const QString& employeeName, const Printer& printer,
                               const QString& tpvName, const QDateTime& now)
{
    EscPosDocument document(PrinterSettings::paperOf(printer.paperWidth));
    // ESC/POS applies a code table to the characters that follow it, so it is selected before any
    // text.
    document.selectCodeTable();
    document.blankLines(2);
    if (cashFlow.disabled)
        document.text(QStringLiteral("*** ANULADA ***"), PrintStyles::heading(5, 2));
    document.text(label(cashFlow.type), PrintStyles::heading(5, 2));
    document.blankLines(1);
    document.rule();
    document.text(QStringLiteral("Empleado: ") + employeeName);
    document.text(QStringLiteral("TPV: ") + tpvName);
    // The movement's own time wins over `now`, so a slip printed again later keeps its date.
    document.text(QStringLiteral("Fecha: ") + formatDate(cashFlow.createdAt.value_or(now), UiDateFormats::dateTimeFormat));
    document.blankLines(1);
    document.row({{5, QStringLiteral("Cantidad"), {.height = 2}},
                  {7, PrintFormats::amount(money::toCents(cashFlow.amount)), {.align = TextAlign::right, .height = 2}}});
    document.blankLines(1);
    document.text(QStringLiteral("Comentarios: ") + cashFlow.comments);
    document.blankLines(3);
    signature(QStringLiteral("Firma del empleado"), document);
    // A cancelled movement is signed by the employee alone.
    if (!cashFlow.disabled) {
        document.blankLines(3);
        signature(QStringLiteral("Firma del proveedor"), document);
    }
    document.blankLines(2);
    document.cut(PrinterSettings::cutModeOf(printer));
    document.drawerPulse(PrinterSettings::drawerPinOf(printer));
    return document.bytes();
}

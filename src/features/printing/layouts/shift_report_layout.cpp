/*
 * Writes a shift's cash report as ESC/POS bytes. The figures are worked out first, then everything
 * is appended to one EscPosDocument from top to bottom, so the order of the calls is the order on
 * the paper. The helpers hold no state and share only that document. The closed flag adds the
 * parts that need a finished shift: who closed it, what was declared, the differences and the
 * signature lines.
 */
#include "features/printing/layouts/shift_report_layout.h"

#include "core/formats/date_format.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/print_styles.h"
#include "features/printing/layouts/printer_settings.h"
#include "features/printing/layouts/shift_report_figures.h"
#include "platform/escpos/escpos_document.h"

#include <algorithm>

namespace {

// A time the shift may lack; nothing is printed in its place.
QString dateTimeText(const std::optional<QDateTime>& when)
{
    return when ? formatDate(*when, UiDateFormats::dateTimeFormat) : QString();
}

// Takes integer cents, and only PrintFormats::amount turns them into text. The cells 8 and 4 add
// up to 12, as the 4 and 8 of people() do.
void amountRow(EscPosDocument& document, const QString& label, std::int64_t cents, bool bold = false)
{
    document.row({{8, label, bold ? PrintStyles::bold : PrintStyles::plain},
                  {4, PrintFormats::amount(cents), bold ? PrintStyles::boldRight : PrintStyles::right}});
}

void amountRows(EscPosDocument& document, const QList<MethodAmount>& amounts)
{
    for (const MethodAmount& amount : amounts)
        amountRow(document, amount.method, amount.cents);
}

void section(EscPosDocument& document, const QString& title, TextStyle style)
{
    document.rule();
    document.text(title, style);
    document.rule();
}

void people(bool closed, const Shift& shift, EscPosDocument& document)
{
    document.text(QStringLiteral("Apertura del turno:"));
    document.row({{4, shift.employee.name, PrintStyles::plain}, {8, dateTimeText(shift.startTime), PrintStyles::right}});
    if (closed) {
        document.blankLines(1);
        document.text(QStringLiteral("Cerrado:"));
        // Even a closed shift may have no closing employee. The name cell is then empty, and the
        // row still shows the end time on the right.
        document.row({{4, shift.employeeClosed ? shift.employeeClosed->name : QString(), PrintStyles::plain},
                      {8, dateTimeText(shift.endTime), PrintStyles::right}});
    }
}

// Starts with rows and no heading of its own, so it has to follow the "Declarado por empleado"
// section directly.
void closing(const ShiftReportFigures& figures, EscPosDocument& document)
{
    amountRows(document, figures.declared);
    section(document, QStringLiteral("Descuadre"), PrintStyles::boldCentered);
    amountRows(document, figures.differences);
    amountRow(document, QStringLiteral("Descuadre total"), figures.totalDifference(), true);
    for (const QString& signer : {QStringLiteral("Firma del empleado"), QStringLiteral("Firma de recibido")}) {
        // The blank lines leave room to sign above the rule, and the signer's label goes under it.
        document.blankLines(3);
        document.rule();
        document.text(signer, PrintStyles::bold);
    }
    document.blankLines(2);
}

} // namespace

QByteArray buildShiftReportTicket(bool closed, const Printer& printer, const Restaurant& restaurant, const Shift& shift,
                                  const QString& tpvName, double deposits, double outflows, const QDateTime& now)
{
    const ShiftReportFigures figures = ShiftReportFigures::of(shift, deposits, outflows);
    EscPosDocument document(PrinterSettings::paperOf(printer.paperWidth));
    // Goes before any text: the titles hold accented letters ("Número", "Cajón"), and a printer
    // reads bytes beyond ASCII by the code table selected at that moment.
    document.selectCodeTable();
    document.blankLines(1);
    document.text(QStringLiteral("Cuadre de efectivo"), PrintStyles::boldCentered);
    document.blankLines(1);
    // The folio identifies the shift when there is one: folio 12 with id 340 prints 12, and no
    // folio prints 340.
    document.text(QStringLiteral("Número de cierre de caja: ") + QString::number(shift.folio.value_or(shift.id)));
    document.text(QStringLiteral("Tienda: ") + restaurant.name);
    document.text(QStringLiteral("TPV: ") + tpvName);
    document.rule();
    people(closed, shift, document);
    section(document, QStringLiteral("Cajón de efectivo"), PrintStyles::centered);
    amountRow(document, QStringLiteral("Fondo de caja anterior"), figures.openingCash);
    amountRow(document, QStringLiteral("Fondo de caja final"), figures.closingCash);
    amountRow(document, QStringLiteral("Cobros en efectivo"), figures.cashSales);
    amountRow(document, QStringLiteral("Depositado"), figures.deposits);
    amountRow(document, QStringLiteral("Pagos/Salidas"), figures.outflows);
    // A drawer cannot hold less than nothing.
    amountRow(document, QStringLiteral("Efectivo teórico"), std::max<std::int64_t>(figures.theoreticalCash, 0));
    section(document, QStringLiteral("Resumen de ventas"), PrintStyles::boldCentered);
    amountRow(document, QStringLiteral("Ventas brutas"), figures.sales, true);
    amountRow(document, QStringLiteral("Ventas netas"), figures.sales, true);
    amountRows(document, figures.salesByMethod);
    section(document, QStringLiteral("Declarado por empleado"), PrintStyles::boldCentered);
    if (closed)
        closing(figures, document);
    document.text(formatDate(now, UiDateFormats::dateTimeFormat), PrintStyles::right);
    // The feed has to come before the cut: the blade sits past the print head, so the paper must
    // advance for the last line to stay on this ticket.
    document.feed(2);
    document.cut(PrinterSettings::cutModeOf(printer));
    return document.bytes();
}

/*
 * Writes a fixed sample ticket in which only the date varies, using large headings, centered bold
 * text, plain lines and rules, and ends with a feed and a cut.
 */
#include "features/printing/layouts/test_receipt_layout.h"

#include "core/formats/date_format.h"
#include "features/printing/layouts/print_styles.h"
#include "features/printing/layouts/printer_settings.h"
#include "platform/escpos/escpos_document.h"

QByteArray buildTestReceipt(PrinterPaperSize paperSize, PaperCutMode cutMode, const QDateTime& now)
{
    // Paper size and cut mode arrive as plain values, so a receipt can be built without a Printer
    // object, unlike the shift report.
    EscPosDocument document(PrinterSettings::paperOf(paperSize));
    document.selectCodeTable();
    document.blankLines(3);
    document.text(QStringLiteral("QUELTTPV"), PrintStyles::heading(5, 2));
    document.blankLines(1);
    document.text(QStringLiteral("Restaurante de prueba"), PrintStyles::boldCentered);
    document.blankLines(1);
    document.text(QStringLiteral("Empleado: Propietario"));
    document.text(QStringLiteral("TPV: TPV 1"));
    document.rule();
    document.blankLines(1);
    document.text(QStringLiteral("Recibo de prueba"), PrintStyles::heading(3, 1));
    document.blankLines(1);
    document.rule();
    document.text(formatDate(now));
    document.feed(2);
    document.cut(cutMode);
    return document.bytes();
}

/*
 * Pins down the text that receipts carry: amounts, folios and weights, the block of one order
 * line, and how a printer's stored settings turn into cut mode, drawer pin and paper. Number and
 * settings tests compare return values directly. The block tests write into an EscPosDocument and
 * decode its bytes, so they see what would be printed, including indent and bold.
 */
#include "features/printing/layouts/order_line_block.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/printer_settings.h"
#include "platform/escpos/escpos_document.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"
#include "support/sample_lines.h"

#include <QTest>

namespace {

OrderItem unitLine(const QString& name, double price, qint64 quantity)
{
    return SampleLines::unitLine(0, name, price, quantity);
}

// Takes the line by value and returns the changed copy. All options go into a single modifier,
// which replaces any the line had.
OrderItem withOptions(OrderItem line, const QList<ModifierOption>& options)
{
    line.modifiersSelected = {Modifier{1, 1, QStringLiteral("Extras"), options}};
    return line;
}

// The collapsed lines of one order line's block on 80 mm paper.
QStringList printedBlock(const OrderItem& line)
{
    EscPosDocument document(PaperGeometry::mm80());
    formatOrderLine(line, document);
    const DecodedDocument decoded = DecodedDocument::decode(document.bytes());
    // QVERIFY returns without a value when it fails, so it cannot be used in a function that
    // returns a list. qFatal ends the run instead.
    if (!decoded.error.isEmpty())
        qFatal("block does not decode: %s", qPrintable(decoded.error));
    // Runs of spaces are collapsed, so the expected lines hold whether or not the padding between
    // name and amount changes.
    return decoded.lineWords();
}

} // namespace

// The numbers as printed, and the block of one order line on a receipt.
class TestPrintFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("expected");
        // amount() takes whole cents, so 15000 gives $150.00. There is no thousands separator, and
        // a minus sign comes after the dollar sign.
        QTest::newRow("amount") << PrintFormats::amount(15000) << "$150.00";
        QTest::newRow("amount with cents") << PrintFormats::amount(1250) << "$12.50";
        QTest::newRow("amount without thousands separator") << PrintFormats::amount(123456789) << "$1234567.89";
        QTest::newRow("negative amount") << PrintFormats::amount(-2000) << "$-20.00";
        QTest::newRow("zero") << PrintFormats::amount(0) << "$0.00";
        // Drops a final zero but keeps at least one decimal: 15000 gives $150.0 and 9950 gives
        // $99.5, while 12345 needs both digits.
        QTest::newRow("short amount, whole") << PrintFormats::shortAmount(15000) << "$150.0";
        QTest::newRow("short amount, one decimal") << PrintFormats::shortAmount(9950) << "$99.5";
        QTest::newRow("short amount, two decimals") << PrintFormats::shortAmount(12345) << "$123.45";
        // Unlike the amounts above, an option's price is not in cents: 15 means $15.0.
        QTest::newRow("option price") << PrintFormats::optionPrice(15) << "($15.0)";
        QTest::newRow("option price with a decimal") << PrintFormats::optionPrice(12.5) << "($12.5)";
        // In doubles 0.1 + 0.2 is slightly more than 0.3, and that remainder must not reach the
        // paper.
        QTest::newRow("option price noise") << PrintFormats::optionPrice(0.1 + 0.2) << "($0.3)";
        QTest::newRow("free option") << PrintFormats::optionPrice(0) << "";
        // Counts as free because it rounds to zero cents; otherwise the receipt would show a price
        // of nothing.
        QTest::newRow("free option below a cent") << PrintFormats::optionPrice(0.001) << "";
        // Padded with zeros to four digits; a longer folio is kept whole, not cut.
        QTest::newRow("folio") << PrintFormats::folio(7) << "0007";
        QTest::newRow("four-digit folio") << PrintFormats::folio(57) << "0057";
        QTest::newRow("long folio") << PrintFormats::folio(12345) << "12345";
        QTest::newRow("units") << PrintFormats::unitsWithDecimal(2) << "2.0";
        QTest::newRow("weight") << PrintFormats::threeDecimals(0.25) << "0.250";
        QTest::newRow("weight rounded") << PrintFormats::threeDecimals(1.23456) << "1.235";
    }
    void numbers()
    {
        QFETCH(QString, printed);
        QFETCH(QString, expected);
        QCOMPARE(printed, expected);
    }

    void orderLineBlock_data()
    {
        QTest::addColumn<OrderItem>("line");
        QTest::addColumn<QStringList>("printed");
        // The total includes the option, (40 + 5) x 3 = 135, while the second line shows the unit
        // price without it.
        QTest::newRow("units with an option")
            << withOptions(unitLine("Gringa", 40, 3), {ModifierOption{1, "Queso", 5, 0}})
            << QStringList{"Gringa $135.00", "3.0 x $40.00", "+Queso($5.0)"};
        QTest::newRow("free option has no price")
            << withOptions(unitLine("Latte", 45, 1), {ModifierOption{1, "Sin endulzar", 0, 0}})
            << QStringList{"Latte $45.00", "1.0 x $45.00", "+Sin endulzar"};
        // Weight x price per kilo = the amount charged.
        QTest::newRow("weighed line") << PrintSamples::carnitasByWeight()
                                      << QStringList{"Carnitas por kilo $285.00", "0.750 x $285.00"};
        // The variant joins the name in parentheses. The total is (58 + 10) x 2 = 136, and the
        // free option adds nothing.
        QTest::newRow("chosen variant") << PrintSamples::latteWithOptions()
                                        << QStringList{"Latte(Grande) $136.00", "2.0 x $58.00", "+Almendra($10.0)", "+Sin endulzar"};
        QTest::newRow("comment") << PrintSamples::soup()
                                 << QStringList{"Sopa de tortilla $75.00", "1.0 x $75.00", "**Sin crema"};
    }
    void orderLineBlock()
    {
        QFETCH(OrderItem, line);
        QFETCH(QStringList, printed);
        QCOMPARE(printedBlock(line), printed);
    }

    void blankVariantIsNoVariant()
    {
        OrderItem line = unitLine("Pozole", 120, 1);
        // A blank variant is set, not absent, and must not leave empty parentheses behind the
        // name.
        line.variantSelected = Variant::blank();
        QCOMPARE(orderLineName(line), QStringLiteral("Pozole"));
        line.variantSelected = Variant{.id = 3, .name = QStringLiteral("Grande")};
        QCOMPARE(orderLineName(line), QStringLiteral("Pozole(Grande)"));
    }

    void optionsIndentedCommentsBold()
    {
        OrderItem line = withOptions(unitLine("Tacos", 22, 1), {ModifierOption{1, "Queso", 12, 0}});
        line.comments = QStringLiteral("Sin cebolla");
        EscPosDocument document(PaperGeometry::mm80());
        formatOrderLine(line, document);
        const QList<DecodedItem> lines = DecodedDocument::decode(document.bytes()).lines();
        // Only the start is compared, because the option's price follows on the same line.
        QVERIFY(lines[2].text.startsWith(QStringLiteral("  +Queso")));
        QVERIFY(!lines[2].isBold());
        QCOMPARE(lines[3].text, QStringLiteral("  **Sin cebolla"));
        QVERIFY(lines[3].isBold());
        QCOMPARE(lines[3].textHeight(), 1);
    }

    void printerSettings_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<PaperCutMode>("cutMode");
        QTest::addColumn<CashDrawerPin>("pin");
        QTest::newRow("full, pin 2") << "full" << "pin2" << PaperCutMode::full << CashDrawerPin::pin2;
        QTest::newRow("partial, pin 5") << "partial" << "pin5" << PaperCutMode::partial << CashDrawerPin::pin5;
        QTest::newRow("unknown texts: full cut, pin 2") << "zigzag" << "pin9" << PaperCutMode::full << CashDrawerPin::pin2;
        QTest::newRow("empty texts") << "" << "" << PaperCutMode::full << CashDrawerPin::pin2;
        // The comparison is case-sensitive: "Partial" is an unknown text and falls back to a full
        // cut, just like "zigzag".
        QTest::newRow("names match exactly") << "Partial" << "PIN5" << PaperCutMode::full << CashDrawerPin::pin2;
    }
    void printerSettings()
    {
        QFETCH(QString, cut);
        QFETCH(QString, drawer);
        QFETCH(PaperCutMode, cutMode);
        QFETCH(CashDrawerPin, pin);
        // Only the two texts are set, as neither result may depend on the printer's other fields.
        Printer printer;
        printer.paperCutMode = cut;
        printer.drawerAction = drawer;
        QCOMPARE(PrinterSettings::cutModeOf(printer), cutMode);
        QCOMPARE(PrinterSettings::drawerPinOf(printer), pin);
    }

    // By the paper size's declared position, not its label.
    void paperOfEachSize()
    {
        QCOMPARE(PrinterSettings::paperOf(PrinterPaperSize::mm58), (PaperGeometry{384, 32}));
        QCOMPARE(PrinterSettings::paperOf(PrinterPaperSize::mm80), (PaperGeometry{576, 48}));
        QCOMPARE(PrinterSettings::paperOf(PrinterPaperSize::mm72), (PaperGeometry{512, 42}));
    }
};

QTEST_GUILESS_MAIN(TestPrintFormats)
#include "test_print_formats.moc"

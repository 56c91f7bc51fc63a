/*
 * Builds each ticket of the receipt family as printer bytes, decodes those bytes and compares the
 * rows, styles and printer commands found in them with what a customer should get. The printing
 * slots take a sample job, change the few fields under test, pass it through printed() and look up
 * the result by row text or item kind; one slot calls customerAddress() directly. A slot whose
 * name ends in _data fills the table that Qt Test feeds row by row to its partner. Slots share no
 * state, since each builds its own job and restaurant.
 */
#include "features/printing/layouts/customer_block.h"
#include "features/printing/layouts/receipt_layout.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QBuffer>
#include <QTest>

using namespace PrintSamples;

namespace {

// Prints at the sample time now(), which the expected dates rely on (16/12/2026 09:05 PM).
// Decoding errors are dealt with here, so the slots can go straight to the contents.
DecodedDocument printed(const TicketPrintData& job, const Restaurant& place = restaurant())
{
    const DecodedDocument decoded = DecodedDocument::decode(buildReceiptTicket(job, place, now()));
    // qFatal ends the whole run. QVERIFY does not fit here, because on failure it returns without
    // a value and this function has to return a document.
    if (!decoded.error.isEmpty())
        qFatal("receipt does not decode: %s", qPrintable(decoded.error));
    return decoded;
}

// Replaces the sample's own payments, so the receipt holds exactly the ones given. The product
// lines stay as they are and need not add up to the payments.
TicketPrintData saleOf(const QList<Payment>& payments, PrinterPaperSize paper = PrinterPaperSize::mm80)
{
    TicketPrintData job = sale(paper);
    job.subBills = payments;
    return job;
}

// The restaurant keeps its logo as an encoded picture, so a test image has to be encoded first.
// PNG is lossless, which keeps the size that the logo test measures.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The result points into the document's own list, so the document must outlive it. It is nullptr
// when no item has that kind.
const DecodedItem* firstOf(const DecodedDocument& document, DecodedItem::Kind kind)
{
    for (const DecodedItem& item : document.items) {
        if (item.kind == kind)
            return &item;
    }
    return nullptr;
}

} // namespace

// The bill, sub-bill, sale receipt and reprinted receipt as a reader sees
// them.
class TestReceiptLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cashPaymentShowsItsChange_data()
    {
        QTest::addColumn<Payment>("payment");
        QTest::addColumn<QString>("methodRow");
        QTest::addColumn<QString>("change");
        // The third value of a payment is the amount owed and the fourth what was handed over: 100
        // - 85 leaves 15.00 of change.
        QTest::newRow("cash with change") << Payment{1, 1, 85, 100, "Efectivo", true, false, {}} << "Efectivo $100.00" << "Cambio $15.00";
        // With nothing to give back the change row is left out, not printed as 0.00.
        QTest::newRow("cash, exact") << Payment{1, 1, 85, 85, "Efectivo", true, false, {}} << "Efectivo $85.00" << "";
        // 0.1 + 0.2 is 0.30000000000000004 as a double, and the change from 1 must still print as
        // 0.70.
        QTest::newRow("cash amounts with noise") << Payment{1, 1, 0.1 + 0.2, 1, "Efectivo", true, false, {}} << "Efectivo $1.00"
                                                 << "Cambio $0.70";
        // When 0 is handed over, the method row falls back to the amount owed, 85.
        QTest::newRow("card, nothing handed over") << Payment{1, 1, 85, 0, "Tarjeta", true, false, {}} << "Tarjeta $85.00" << "";
        QTest::newRow("card above its amount gives no change") << Payment{1, 1, 85, 100, "Tarjeta", true, false, {}}
                                                               << "Tarjeta $100.00" << "";
        // One cash rule for screen and paper: any spelling of "efectivo".
        QTest::newRow("cash spelled in lower case") << Payment{1, 1, 85, 100, "efectivo", true, false, {}}
                                                    << "efectivo $100.00" << "Cambio $15.00";
    }
    void cashPaymentShowsItsChange()
    {
        QFETCH(Payment, payment);
        QFETCH(QString, methodRow);
        QFETCH(QString, change);
        const DecodedDocument receipt = printed(saleOf({payment}));
        QVERIFY(receipt.lineWords().contains(methodRow));
        const DecodedItem* changeRow = receipt.lineStartingWith(QStringLiteral("Cambio"));
        // A missing row is read as a null QString, which compares equal to the empty text in the
        // table, so one check covers both presence and absence.
        QCOMPARE(changeRow ? changeRow->words() : QString(), change);
        // The amount owed is spelled out per payment only when the sale is split, as the next test
        // expects.
        QVERIFY(!receipt.lineStartingWith(QStringLiteral("Importe adeudado")));
    }

    void splitPaymentsShowTheAmountOwedEach()
    {
        const DecodedDocument receipt = printed(sale(PrinterPaperSize::mm80));
        const QStringList words = receipt.lineWords();
        // Matches the whole row, because the label alone fits both payments. indexOf gives -1 for
        // a missing row, which the check below rejects before the position is used.
        const qsizetype owedCash = words.indexOf(QStringLiteral("Importe adeudado $400.00"));
        QVERIFY(owedCash > 0);
        QCOMPARE(words.mid(owedCash, 3), (QStringList{"Importe adeudado $400.00", "Efectivo $500.00", "Cambio $100.00"}));
        // The cash group takes three rows (500 - 400 = 100 of change), so the card group starts at
        // + 3 with a blank row and has no change row.
        QCOMPARE(words.mid(owedCash + 3, 3), (QStringList{"", "Importe adeudado $213.00", "Tarjeta $213.00"}));
        QVERIFY(receipt.lineStartingWith(QStringLiteral("Importe adeudado"))->isBold());
    }

    void saleEndsWithCutAndDrawerPulse_data()
    {
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<int>("pin");
        QTest::newRow("pin 2") << "pin2" << 2;
        QTest::newRow("pin 5") << "pin5" << 5;
    }
    void saleEndsWithCutAndDrawerPulse()
    {
        QFETCH(QString, drawer);
        QFETCH(int, pin);
        TicketPrintData job = sale(PrinterPaperSize::mm58);
        job.printer.drawerAction = drawer;
        const DecodedDocument receipt = printed(job);
        // Guards the index size() - 2 below, which would be negative for a document with fewer
        // than two items.
        QCOMPARE(receipt.items.size() >= 2, true);
        QCOMPARE(receipt.items[receipt.items.size() - 2].kind, DecodedItem::Kind::cut);
        // The order matters as well as the presence: the paper is cut first and the pulse is the
        // very last item, its value being the drawer pin.
        QCOMPARE(receipt.items.last().kind, DecodedItem::Kind::pulse);
        QCOMPARE(receipt.items.last().value, pin);
    }

    void onlyTheSaleOpensTheDrawer_data()
    {
        QTest::addColumn<TicketType>("type");
        QTest::addColumn<int>("pulses");
        QTest::newRow("sale") << TicketType::sale << 1;
        QTest::newRow("receipt") << TicketType::receipt << 0;
        QTest::newRow("bill") << TicketType::bill << 0;
        QTest::newRow("sub-bill") << TicketType::subBill << 0;
    }
    void onlyTheSaleOpensTheDrawer()
    {
        QFETCH(TicketType, type);
        QFETCH(int, pulses);
        TicketPrintData job = sale(PrinterPaperSize::mm80);
        // Only the type differs between the rows. The printer's drawer setting stays the same, so
        // the one pulse of the sale shows that the zeros come from the type.
        job.ticketType = type;
        QCOMPARE(printed(job).count(DecodedItem::Kind::pulse), pulses);
    }

    void billIsPendingWithoutPaymentsOrDate()
    {
        const DecodedDocument bill = printed(billToPay(PrinterPaperSize::mm80));
        const DecodedItem* pending = bill.lineStartingWith(QStringLiteral("Pendiente de cobro"));
        QVERIFY(pending);
        QCOMPARE(pending->words(), QStringLiteral("Pendiente de cobro $613.0"));
        QVERIFY(pending->isBold());
        QCOMPARE(pending->textHeight(), 2);
        QVERIFY(bill.lineStartingWith(QStringLiteral("Propina sugerida 10% $61.30")));
        QVERIFY(!bill.lineStartingWith(QStringLiteral("Importe adeudado")));
        // The day of now() is enough as a prefix: it catches a dated row whatever its time.
        QVERIFY(!bill.lineStartingWith(QStringLiteral("16/12/2026")));
        // The pending row stands in for the total row, so the amount is not printed twice under
        // two labels.
        QVERIFY(!bill.lineStartingWith(QStringLiteral("Total")));
    }

    void subBillIsDatedNowWithoutTipOrFolio()
    {
        const DecodedDocument part = printed(subBill(PrinterPaperSize::mm80));
        QCOMPARE(part.lineStartingWith(QStringLiteral("Importe adeudado"))->words(), QStringLiteral("Importe adeudado $213.00"));
        QVERIFY(!part.lineStartingWith(QStringLiteral("Propina")));
        QVERIFY(part.lineWords().contains(QStringLiteral("16/12/2026 09:05 PM")));
        // Terminal and folio print behind a # sign, as in #2-0057. Joining all rows finds the sign
        // wherever it might stand.
        QVERIFY(!part.lineWords().join(u'\n').contains(u'#'));
    }

    void receiptRowDatesTheClosingWithTerminalAndFolio_data()
    {
        QTest::addColumn<std::optional<qint64>>("tpvId");
        QTest::addColumn<std::optional<QDateTime>>("closedAt");
        QTest::addColumn<QString>("row");
        // The folio is padded to four digits, 57 becoming 0057, and 20:48 prints on a twelve-hour
        // clock as 08:48 PM.
        QTest::newRow("terminal 2, folio 57") << std::optional<qint64>(2) << std::optional<QDateTime>(at(20, 48))
                                              << "16/12/2026 08:48 PM #2-0057";
        // A missing terminal counts as number 0; the row keeps its shape.
        QTest::newRow("no terminal") << std::optional<qint64>() << std::optional<QDateTime>(at(9, 3)) << "16/12/2026 09:03 AM #0-0057";
        QTest::newRow("no closing time: the moment of printing")
            << std::optional<qint64>(1) << std::optional<QDateTime>() << "16/12/2026 09:05 PM #1-0057";
    }
    void receiptRowDatesTheClosingWithTerminalAndFolio()
    {
        QFETCH(std::optional<qint64>, tpvId);
        QFETCH(std::optional<QDateTime>, closedAt);
        QFETCH(QString, row);
        TicketPrintData job = sale(PrinterPaperSize::mm58);
        job.ticketType = TicketType::receipt;
        job.tpvId = tpvId;
        job.closedAt = closedAt;
        const DecodedDocument receipt = printed(job);
        // Searches by the day alone, so a wrong time or folio shows up as a readable difference
        // between two rows and not as a missing row.
        const DecodedItem* dated = receipt.lineStartingWith(QStringLiteral("16/12/2026"));
        QVERIFY(dated);
        QCOMPARE(dated->words(), row);
        // section() with -1 takes the last word, such as #2-0057. The raw text must end with it,
        // so no padding may follow the folio.
        QVERIFY(dated->text.endsWith(row.section(u' ', -1)));
    }

    void totalAndSuggestedTip_data()
    {
        QTest::addColumn<QList<OrderItem>>("lines");
        QTest::addColumn<qint64>("tip");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("tipRow");
        OrderItem beer;
        beer.name = QStringLiteral("Cerveza");
        beer.saleFor = QStringLiteral("UNIT");
        beer.price = 37.5;
        beer.quantity = 4;
        OrderItem noisy = beer;
        noisy.price = 0.1;
        noisy.quantity = 3;
        QTest::newRow("sample") << orderLines() << qint64(10) << "Total $613.0" << "Propina sugerida 10% $61.30";
        // 37.5 x 4 = 150, and 10% of that is 15.00. The total prints with one decimal here, the
        // tip with two.
        QTest::newRow("whole total") << QList<OrderItem>{beer} << qint64(10) << "Total $150.0" << "Propina sugerida 10% $15.00";
        // 0.1 x 3 is slightly above 0.3 as a double but prints as 0.3. The tip, 15% of 0.30, is
        // 0.045 and rounds up to 0.05.
        QTest::newRow("no float noise") << QList<OrderItem>{noisy} << qint64(15) << "Total $0.3" << "Propina sugerida 15% $0.05";
        // A percentage of zero removes the tip row, while an order without lines, in the next row,
        // keeps it at 0.00.
        QTest::newRow("no tip") << orderLines() << qint64(0) << "Total $613.0" << "";
        QTest::newRow("no lines") << QList<OrderItem>{} << qint64(10) << "Total $0.0" << "Propina sugerida 10% $0.00";
    }
    void totalAndSuggestedTip()
    {
        QFETCH(QList<OrderItem>, lines);
        QFETCH(qint64, tip);
        QFETCH(QString, total);
        QFETCH(QString, tipRow);
        TicketPrintData job = sale(PrinterPaperSize::mm80);
        // The payments stay those of the sample, so the expected totals hold only if the total is
        // summed from the product lines.
        job.billInfo.items = lines;
        Restaurant place = restaurant();
        place.suggestedTip = tip;
        const DecodedDocument receipt = printed(job, place);
        QCOMPARE(receipt.lineStartingWith(QStringLiteral("Total"))->words(), total);
        const DecodedItem* tipLine = receipt.lineStartingWith(QStringLiteral("Propina"));
        QCOMPARE(tipLine ? tipLine->words() : QString(), tipRow);
    }

    // The weight row must come directly under the row of its product, so the test finds the first
    // by its full text and reads the next one. The weight has three decimals.
    void weighedLineShowsWeightPricePerKiloAndAmount()
    {
        const QStringList words = printed(sale(PrinterPaperSize::mm58)).lineWords();
        const qsizetype at = words.indexOf(QStringLiteral("Carnitas por kilo $285.00"));
        QVERIFY(at > 0);
        QCOMPARE(words[at + 1], QStringLiteral("0.750 x $285.00"));
    }

    void headerFooterAndBillName()
    {
        Restaurant place = restaurant();
        // These texts are set but empty, which is a choice to print nothing. An absent footer,
        // tested further down, is a different case.
        place.headerText = QString();
        place.footerText = QString();
        TicketPrintData job = sale(PrinterPaperSize::mm80);
        job.billInfo.name.reset();
        const DecodedDocument receipt = printed(job, place);
        QVERIFY(!receipt.lineStartingWith(QStringLiteral("RFC")));
        QVERIFY(!receipt.lineStartingWith(QStringLiteral("Pedido:")));
        QVERIFY(!receipt.lineStartingWith(QStringLiteral("Agradecemos")));

        // With no footer set at all, a default thank-you line is printed in bold.
        place.footerText.reset();
        // The decoded document is a temporary that lasts until the end of the statement, so its
        // line is used within the same expression.
        QVERIFY(printed(job, place).lineStartingWith(QStringLiteral("Agradecemos su preferencia"))->isBold());

        const DecodedDocument full = printed(sale(PrinterPaperSize::mm80));
        QCOMPARE(full.lineStartingWith(QStringLiteral("RFC"))->align, TextAlign::center);
        QCOMPARE(full.lineStartingWith(QStringLiteral("Pedido:"))->words(), QStringLiteral("Pedido: Mesa 4"));
        QCOMPARE(full.lineStartingWith(QStringLiteral("Empleado:"))->words(), QStringLiteral("Empleado: Lucía Hernández"));
    }

    void customerAddressKeepsItsPartsApart_data()
    {
        QTest::addColumn<Customer>("customer");
        QTest::addColumn<QString>("address");
        Customer full = customer();
        // The parts are joined with a comma and a space, and the postal code gets its C.P. prefix.
        // A part that is missing must take its separator and prefix with it.
        QTest::newRow("all parts") << full << "Calle Pino 12, C.P. 03230, Ciudad de México, CDMX";
        Customer noPostalCode = full;
        noPostalCode.postalCode.clear();
        QTest::newRow("no postal code") << noPostalCode << "Calle Pino 12, Ciudad de México, CDMX";
        Customer noCity = full;
        noCity.city.clear();
        noCity.state.clear();
        QTest::newRow("no city or state") << noCity << "Calle Pino 12, C.P. 03230";
    }
    void customerAddressKeepsItsPartsApart()
    {
        QFETCH(Customer, customer);
        QFETCH(QString, address);
        QCOMPARE(customerAddress(customer), address);
    }

    void customerBlock()
    {
        const QStringList words = printed(sale(PrinterPaperSize::mm80)).lineWords();
        const qsizetype at = words.indexOf(QStringLiteral("CLIENTE"));
        QVERIFY(at > 0);
        // + 2 steps over the heading and the row beneath it. The address wraps between words: its
        // first row has 47 characters, and the next word would pass the 48 columns of 80 mm paper.
        QCOMPARE(words.mid(at + 2, 5), (QStringList{"Nombre: Sr. Gómez", "Dirección: Calle Pino 12, C.P. 03230, Ciudad de",
                                                      "México, CDMX", "Teléfono: 55 8765 4321",
                                                      "Comentarios: Tocar el timbre"}));

        TicketPrintData job = sale(PrinterPaperSize::mm80);
        Customer quiet = customer();
        // Only this field is cleared; postal code, city and state keep their sample values. The
        // address row must still disappear.
        quiet.address.clear();
        quiet.phone.clear();
        quiet.comments.clear();
        job.billInfo.customer = quiet;
        const DecodedDocument receipt = printed(job);
        QVERIFY(receipt.lineStartingWith(QStringLiteral("Nombre: Sr. Gómez")));
        QVERIFY(!receipt.lineStartingWith(QStringLiteral("Dirección")));
        QVERIFY(!receipt.lineStartingWith(QStringLiteral("Teléfono")));

        job.billInfo.customer.reset();
        QVERIFY(!printed(job).lineStartingWith(QStringLiteral("CLIENTE")));
    }

    void logoFitsThePaper_data()
    {
        QTest::addColumn<PrinterPaperSize>("paper");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("printedSize");
        // The printed image is as wide as the paper, 576 or 384 dots, while its height stays 80 on
        // both: a logo that fits is not rescaled.
        QTest::newRow("sample logo, 80 mm") << PrinterPaperSize::mm80 << PrintSamples::logo() << QSize(576, 80);
        QTest::newRow("sample logo, 58 mm") << PrinterPaperSize::mm58 << PrintSamples::logo() << QSize(384, 80);
        QImage wide(1200, 300, QImage::Format_RGB32);
        wide.fill(Qt::black);
        // A picture that is too wide shrinks in proportion: 1200 x 300 to a width of 384 gives a
        // height of 300 x 384 / 1200 = 96.
        QTest::newRow("wider than 58 mm") << PrinterPaperSize::mm58 << wide << QSize(384, 96);
        QTest::newRow("wider than 80 mm") << PrinterPaperSize::mm80 << wide << QSize(576, 144);
        QTest::newRow("wider than 72 mm") << PrinterPaperSize::mm72 << wide << QSize(512, 128);
    }
    void logoFitsThePaper()
    {
        QFETCH(PrinterPaperSize, paper);
        QFETCH(QImage, picture);
        QFETCH(QSize, printedSize);
        Restaurant place = restaurant();
        place.imageBlack = pngOf(picture);
        const DecodedDocument receipt = printed(sale(paper), place);
        const DecodedItem* image = firstOf(receipt, DecodedItem::Kind::image);
        QVERIFY(image);
        QCOMPARE(QSize(image->value, image->rows), printedSize);
        // Before the restaurant's name, after the first blank line.
        QCOMPARE(receipt.items[1].kind, DecodedItem::Kind::image);
    }

    void noLogoWhenThePrinterCannotOrTheLogoDoesNotDecode()
    {
        TicketPrintData job = sale(PrinterPaperSize::mm80);
        job.printer.canPrintGraphics = false;
        QCOMPARE(printed(job).count(DecodedItem::Kind::image), 0);

        Restaurant broken = restaurant();
        broken.imageBlack = QByteArray("not a picture");
        // Bytes that cannot be decoded as a picture cost only the logo; the rest of the receipt,
        // from the restaurant's name on, still prints.
        const DecodedDocument receipt = printed(sale(PrinterPaperSize::mm80), broken);
        QCOMPARE(receipt.count(DecodedItem::Kind::image), 0);
        QVERIFY(receipt.lineStartingWith(QStringLiteral("La Cazuela de Doña Lupe")));

        Restaurant none = restaurant();
        none.imageBlack.reset();
        QCOMPARE(printed(sale(PrinterPaperSize::mm80), none).count(DecodedItem::Kind::image), 0);
    }

    void spanishTextPrintsInItsCodePage()
    {
        const DecodedDocument receipt = printed(sale(PrinterPaperSize::mm80));
        // Accented letters come out right only if the text bytes belong to the code table selected
        // before them, so both the table number and the decoded text are checked.
        QCOMPARE(receipt.codeTables.first(), 16);
        QVERIFY(receipt.lineWords().contains(QStringLiteral("¡Gracias por su visita, vuelva pronto!")));
        QVERIFY(receipt.lineWords().contains(QStringLiteral("Comer aquí")));
    }
};

// A core application is enough, because QImage needs no window system. The include below brings in
// the meta-object code that a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestReceiptLayout)
#include "test_receipt_layout.moc"

/*
 * Checks the kitchen order by building its ESC/POS bytes, decoding them and comparing lines,
 * styles and the final cut. printed() does this for nearly all the tests with a fixed time, and
 * orderOf() swaps in the order lines that a test needs while keeping the sample's heading. Tests
 * of the heading go by line number from the top; tests of the order lines first search for a line
 * and count from there.
 */
#include "features/printing/layouts/kitchen_order_layout.h"
#include "support/escpos_decoder.h"
#include "support/print_samples.h"

#include <QTest>

using namespace PrintSamples;

namespace {

// An order that does not decode stops the whole program, as there would be no lines for a test to
// look at.
DecodedDocument printed(const KitchenOrderPrintData& job)
{
    const DecodedDocument decoded = DecodedDocument::decode(buildKitchenOrderTicket(job, now()));
    if (!decoded.error.isEmpty())
        qFatal("kitchen order does not decode: %s", qPrintable(decoded.error));
    return decoded;
}

KitchenOrderPrintData orderOf(const QList<OrderItem>& lines)
{
    KitchenOrderPrintData job = kitchenOrder(PrinterPaperSize::mm80);
    job.orderItems = lines;
    return job;
}

} // namespace

// The kitchen order as the cook reads it.
class TestKitchenOrderLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heading()
    {
        const DecodedDocument order = printed(kitchenOrder(PrinterPaperSize::mm80));
        const QList<DecodedItem> lines = order.lines();
        // The positions count blank and rule lines too, so a line added to the heading moves the
        // expectations after it.
        QCOMPARE(lines[0].words(), QStringLiteral("ORDEN #17"));
        QCOMPARE(lines[0].align, TextAlign::center);
        QVERIFY(lines[0].isBold());
        QCOMPARE(lines[0].textWidth(), 2);
        QCOMPARE(lines[0].textHeight(), 2);
        QCOMPARE(lines[1].words(), QStringLiteral("Mesa 4"));
        QCOMPARE(lines[1].align, TextAlign::left);
        QCOMPARE(lines[3].words(), QStringLiteral("16/12/2026 09:05 PM"));
        QCOMPARE(lines[4].words(), QStringLiteral("Lucía Hernández, Caja principal"));
        QCOMPARE(lines[6].words(), QStringLiteral("Comer aquí"));
        // The order type is double in width alone, while the order number above is double both
        // ways.
        QCOMPARE(lines[6].textWidth(), 2);
        QCOMPARE(lines[6].textHeight(), 1);
        QVERIFY(!order.lineStartingWith(QStringLiteral("*** ANULADA ***")));
        // An order neither opens the drawer nor prints a logo.
        QCOMPARE(order.count(DecodedItem::Kind::pulse), 0);
        QCOMPARE(order.count(DecodedItem::Kind::image), 0);
    }

    void cancelledLinesPutTheCancelledHeadingFirst()
    {
        OrderItem cancelled = soup();
        cancelled.isCanceled = true;
        // One cancelled line among two is enough to bring the heading.
        const QList<DecodedItem> lines = printed(orderOf({tacosWithComment(), cancelled})).lines();
        QCOMPARE(lines[0].words(), QStringLiteral("*** ANULADA ***"));
        QVERIFY(lines[0].isBold());
        QCOMPARE(lines[0].align, TextAlign::center);
        QCOMPARE(lines[1].words(), QString());
        QCOMPARE(lines[2].words(), QStringLiteral("ORDEN #17"));
    }

    void lineBlocks_data()
    {
        QTest::addColumn<OrderItem>("line");
        QTest::addColumn<QStringList>("block");
        QTest::newRow("units as a whole number, variant, options of free and paid")
            << latteWithOptions()
            << QStringList{"2 x Latte(Grande)", "Leche", "+Almendra($10.0)", "Endulzante", "+Sin endulzar"};
        // The comment closes the block, after the options, and is marked by two asterisks.
        QTest::newRow("comment") << tacosWithComment()
                                 << QStringList{"3 x Tacos al pastor", "Salsas", "+Habanero($5.0)", "Extras", "+Queso($12.0)",
                                                "**Sin cebolla, tortilla bien dorada"};
        // At double width a line holds 24 characters on 80 mm paper.
        QTest::newRow("weighed line reads its quantity to dispatch") << carnitasByWeight()
                                                                     << QStringList{"0.750 x Carnitas por", "kilo"};
    }
    void lineBlocks()
    {
        QFETCH(OrderItem, line);
        QFETCH(QStringList, block);
        const QStringList words = printed(orderOf({line})).lineWords();
        const qsizetype first = words.indexOf(block.first());
        // Fails when the line is missing (-1) and also when it is at the very top, where the
        // heading belongs. The message then shows the whole order.
        QVERIFY2(first > 0, qPrintable(words.join(u'|')));
        QCOMPARE(words.mid(first, block.size()), block);
        // A single line is followed directly by the closing rule.
        QCOMPARE(words[first + block.size()], QString(48, u'-'));
    }

    void lineStyles()
    {
        const DecodedDocument order = printed(orderOf({tacosWithComment()}));
        const DecodedItem* quantity = order.lineStartingWith(QStringLiteral("3 x Tacos"));
        QVERIFY(quantity->isBold());
        // The quantity line is wide but not tall, and the comment is tall but not wide, so the two
        // stand out in different ways.
        QCOMPARE(quantity->textWidth(), 2);
        QCOMPARE(quantity->textHeight(), 1);
        const DecodedItem* comment = order.lineStartingWith(QStringLiteral("**Sin cebolla"));
        QVERIFY(comment->isBold());
        QCOMPARE(comment->textWidth(), 1);
        QCOMPARE(comment->textHeight(), 2);
        QVERIFY(!order.lineStartingWith(QStringLiteral("Salsas"))->isBold());
    }

    void linesAreSeparatedByABlankLine()
    {
        const QStringList words = printed(orderOf({soup(), carnitasByWeight()})).lineWords();
        const qsizetype soupAt = words.indexOf(QStringLiteral("1 x Sopa de tortilla"));
        // The soup's comment stays with the soup, before the blank line. The last entry ends at
        // "por" because "0.750 x Carnitas por kilo" has 25 characters and the line holds 24.
        QCOMPARE(words.mid(soupAt, 4), (QStringList{"1 x Sopa de tortilla", "**Sin crema", "", "0.750 x Carnitas por"}));
    }

    void endsWithTheCutOfThePrinter_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<int>("mode");
        QTest::newRow("full") << "full" << 0;
        QTest::newRow("partial") << "partial" << 1;
        // A setting that is not recognised gives the same cut as "full", so the order still comes
        // off the roll.
        QTest::newRow("unknown setting cuts fully") << "zigzag" << 0;
    }
    void endsWithTheCutOfThePrinter()
    {
        QFETCH(QString, cut);
        QFETCH(int, mode);
        KitchenOrderPrintData job = kitchenOrder(PrinterPaperSize::mm58);
        job.printer.paperCutMode = cut;
        const DecodedDocument order = printed(job);
        // The cut is the very last item, unlike on the cash slip, where the drawer pulse follows
        // it.
        QCOMPARE(order.items.last().kind, DecodedItem::Kind::cut);
        QCOMPARE(order.items.last().value, mode);
    }

    // A job sent again from the failed list prints the time of the retry.
    void datedWhenBuilt()
    {
        // The time is given to the builder and is not part of the job: 23:40 prints as 11:40 PM,
        // where the same order prints 09:05 PM in heading().
        const QByteArray bytes = buildKitchenOrderTicket(kitchenOrder(PrinterPaperSize::mm80), at(23, 40));
        QVERIFY(DecodedDocument::decode(bytes).lineWords().contains(QStringLiteral("16/12/2026 11:40 PM")));
    }
};

QTEST_GUILESS_MAIN(TestKitchenOrderLayout)
#include "test_kitchen_order_layout.moc"

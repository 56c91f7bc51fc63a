/*
 * Table rows and small orders are run through the order_amounts and money functions, and the
 * answers are compared as whole cents, so a wrong rounding shows as a different integer. line()
 * builds the OrderItem that the pricing calls read. Each slot with a twin ending in _data runs
 * once for every row the twin adds, and the other slots run once with their values written in
 * place. The last slot checks the step back from cents to a decimal, up to the JSON text.
 */
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "model/tickets/order_item.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <limits>

namespace {

// A line of the given unit, price, quantity and weight, with options of
// the given prices in one group.
OrderItem line(const QString& saleFor, double price, qint64 quantity, std::optional<double> weight,
               const QList<double>& optionPrices = {}, double quantityToDispatch = 0)
{
    OrderItem item;
    item.saleFor = saleFor;
    item.price = price;
    item.quantity = quantity;
    item.weight = weight;
    item.quantityToDispatch = quantityToDispatch;
    if (!optionPrices.isEmpty()) {
        Modifier group{7, 1, QStringLiteral("Extras"), {}};
        // Ids count up from 1, so two options in the group never share one.
        qint64 id = 1;
        for (double optionPrice : optionPrices)
            group.options.append(ModifierOption{id++, QStringLiteral("Opción"), optionPrice, 0});
        item.modifiersSelected = {group};
    }
    return item;
}

} // namespace

class TestOrderAmounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineCents_data()
    {
        QTest::addColumn<QString>("saleFor");
        QTest::addColumn<double>("price");
        QTest::addColumn<qint64>("quantity");
        // The column is a plain double, so a missing weight needs a value no real weight has;
        // lineCents() turns it into an empty optional.
        QTest::addColumn<double>("weight"); // negative: none
        QTest::addColumn<QList<double>>("options");
        QTest::addColumn<double>("quantityToDispatch");
        QTest::addColumn<qint64>("cents");

        const QList<double> none;
        // The options are added to the price before the multiplication: (22 + 5 + 12) x 3 =
        // 117.00.
        QTest::newRow("plain unit line") << "UNIT" << 25.0 << qint64(3) << -1.0 << none << 0.0 << qint64(7500);
        QTest::newRow("options count per unit") << "UNIT" << 22.0 << qint64(3) << -1.0 << QList<double>{5, 12}
                                                << 0.0 << qint64(11700);
        QTest::newRow("option priced 0") << "UNIT" << 45.0 << qint64(2) << -1.0 << QList<double>{0} << 0.0
                                         << qint64(9000);
        // In binary, 10.1 x 3 comes out just below 30.3, so cutting off the fraction of a cent
        // would give 3029.
        QTest::newRow("noise of 10.1 x 3") << "UNIT" << 10.1 << qint64(3) << -1.0 << none << 0.0 << qint64(3030);
        QTest::newRow("noise of 0.1 + 0.2") << "UNIT" << 0.1 << qint64(1) << -1.0 << QList<double>{0.2} << 0.0
                                            << qint64(30);
        // The double nearest to 1.005 lies slightly under it, and times 100 it is still under
        // 100.5. A plain round would give 100, so the noise must be dealt with before the half
        // cent is decided.
        QTest::newRow("half cent rounds up") << "UNIT" << 1.005 << qint64(1) << -1.0 << none << 0.0 << qint64(101);
        QTest::newRow("half cent once per line") << "UNIT" << 0.125 << qint64(3) << -1.0 << none << 0.0
                                                 << qint64(38); // 0.375, not 3 x 0.13
        QTest::newRow("free price of 0") << "UNIT" << 0.0 << qint64(2) << -1.0 << none << 0.0 << qint64(0);
        QTest::newRow("no units") << "UNIT" << 30.0 << qint64(0) << -1.0 << none << 0.0 << qint64(0);
        // A weighed line's price is the amount of its weight, as the back
        // office reads it: price + options, whatever the weight or count.
        QTest::newRow("weighed: its price") << "WEIGHT" << 285.0 << qint64(1) << 0.75 << none << 0.0 << qint64(28500);
        QTest::newRow("weighed ignores the unit count") << "WEIGHT" << 285.0 << qint64(4) << 0.75 << none << 0.0
                                                        << qint64(28500);
        // 40 + 5 + 2.5 = 47.50: neither the price nor the options are multiplied by the 0.5 of
        // weight.
        QTest::newRow("weighed plus options once") << "WEIGHT" << 40.0 << qint64(1) << 0.5 << QList<double>{5, 2.5}
                                                   << 0.0 << qint64(4750);
        // 262.50 + 126 = 388.50, and the quantity to dispatch of 0.75 leaves the amount as it is.
        QTest::newRow("weighed, held by the back office with an option") << "WEIGHT" << 262.5 << qint64(1) << 0.75
                                                                         << QList<double>{126} << 0.75 << qint64(38850);
        QTest::newRow("weighed without a weight") << "WEIGHT" << 20.0 << qint64(1) << -1.0 << none << 0.25
                                                  << qint64(2000);
        QTest::newRow("weighed with price 0") << "WEIGHT" << 0.0 << qint64(1) << 1.5 << none << 0.0 << qint64(0);
        // A NaN survives every sum and product, and converting it to an integer is undefined in
        // C++, so it has to become 0 before the cents are made.
        QTest::newRow("NaN price counts 0") << "UNIT" << std::numeric_limits<double>::quiet_NaN() << qint64(2) << -1.0
                                            << none << 0.0 << qint64(0);
        // Infinity is not below 0, so it reaches the item as a real weight, and the line still
        // costs its price of 10.00.
        QTest::newRow("an infinite weight changes nothing") << "WEIGHT" << 10.0 << qint64(1)
                                                            << std::numeric_limits<double>::infinity() << none << 0.0
                                                            << qint64(1000);
    }

    void lineCents()
    {
        QFETCH(QString, saleFor);
        QFETCH(double, price);
        QFETCH(qint64, quantity);
        QFETCH(double, weight);
        QFETCH(QList<double>, options);
        QFETCH(double, quantityToDispatch);
        QFETCH(qint64, cents);
        // Zero is kept as a weight; just the values below it stand for none.
        const std::optional<double> w = weight < 0 ? std::nullopt : std::optional<double>(weight);
        QCOMPARE(order_amounts::lineCents(line(saleFor, price, quantity, w, options, quantityToDispatch)), cents);
    }

    // The price a weighed line takes: price per kilo x weight, to the cent.
    void weighedPrice_data()
    {
        QTest::addColumn<double>("pricePerKilo");
        QTest::addColumn<double>("weight");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("0.750 kg at 420") << 420.0 << 0.75 << qint64(31500);
        // 380 x 0.333 = 126.54, which binary doubles cannot hold exactly.
        QTest::newRow("rounded to the cent") << 380.0 << 0.333 << qint64(12654);
        QTest::newRow("half a cent rounds up") << 19.99 << 0.125 << qint64(250); // 2.49875
        QTest::newRow("by grams") << 10.01 << 0.333 << qint64(333); // 3.33333
        QTest::newRow("no weight") << 380.0 << 0.0 << qint64(0);
    }
    void weighedPrice()
    {
        QFETCH(double, pricePerKilo);
        QFETCH(double, weight);
        QFETCH(qint64, cents);
        // The cast gives both sides of the comparison the type of the cents column.
        QCOMPARE(qint64(order_amounts::weighedPriceCents(pricePerKilo, weight)), cents);
    }

    void unitPriceWithOptions()
    {
        // The quantity of 3 plays no part here: 10.1 + 0.2 = 10.30 for one unit.
        QCOMPARE(order_amounts::unitPriceWithOptionsCents(line("UNIT", 10.1, 3, std::nullopt, {0.2})), 1030);
        QCOMPARE(order_amounts::unitPriceWithOptionsCents(line("UNIT", 95, 2, std::nullopt)), 9500);
    }

    void orderTotalIsTheSumOfRoundedLines()
    {
        // An order without lines is valid and costs 0.
        QCOMPARE(order_amounts::orderTotalCents({}), 0);
        // 0.375 + 0.375 round to 0.38 each: the total is 0.76, not 0.75.
        const OrderItem third = line("UNIT", 0.125, 3, std::nullopt);
        QCOMPARE(order_amounts::orderTotalCents({third, third}), 76);
        const QList<OrderItem> order{line("UNIT", 10.1, 3, std::nullopt), line("WEIGHT", 285, 1, 0.75),
                                     line("UNIT", 22, 2, std::nullopt, {5})};
        // The lines come to 30.30, 285.00 and (22 + 5) x 2 = 54.00, so weighed and unit lines can
        // share one order.
        QCOMPARE(order_amounts::orderTotalCents(order), 3030 + 28500 + 5400);
    }

    void amountsTravelWithoutNoise()
    {
        const double noisy = 10.1 * 3;
        // Guards the premise: if the product were exactly 30.3, the checks below would prove
        // nothing.
        QVERIFY(noisy != 30.3);
        QCOMPARE(money::cleanDecimal(noisy), 30.3);
        QCOMPARE(money::fromCents(money::toCents(noisy)), 30.3);
        // QCOMPARE allows doubles a small relative difference, so the text is the strict check: a
        // value with noise would be written with its long tail of digits.
        const QByteArray json = QJsonDocument(QJsonObject{{"price", money::cleanDecimal(noisy)}}).toJson(QJsonDocument::Compact);
        QCOMPARE(json, QByteArray(R"({"price":30.3})"));
        QCOMPARE(money::cleanDecimal(std::numeric_limits<double>::quiet_NaN()), 0.0);
        // -12.5 cents becomes -13, so a half goes away from zero and not towards the larger
        // number.
        QCOMPARE(money::toCents(-0.125), -13);
    }
};

// The arithmetic needs no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestOrderAmounts)
#include "test_order_amounts.moc"

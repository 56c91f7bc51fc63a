/*
 * Checks money in whole cents: conversion from a double, a fraction of an amount, and the total of
 * one order line. line() and weighed() build the order items for the last of these, and each test
 * reads its cases from the _data slot named after it. Expected values are integers, so a result
 * one cent off fails instead of passing as nearly equal.
 */
#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "model/tickets/order_item.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Builds a line sold by the given mode. The option prices go into a single modifier, and with none
// given modifiersSelected stays as a new item has it.
OrderItem line(const QString& saleFor, double price, qint64 quantity, QList<double> optionPrices = {})
{
    OrderItem item;
    item.saleFor = saleFor;
    item.price = price;
    item.basePrice = price;
    item.quantity = quantity;
    QList<ModifierOption> options;
    for (const double optionPrice : optionPrices)
        options.append(ModifierOption{1, QStringLiteral("opción"), optionPrice, 0});
    if (!options.isEmpty())
        item.modifiersSelected = {Modifier{1, 1, QStringLiteral("Extras"), options}};
    return item;
}

// A line by weight with quantity 1. The weight may be missing, and the quantity to dispatch is set
// separately so a row can show that neither changes the amount.
OrderItem weighed(double price, std::optional<double> weight, double toDispatch, QList<double> optionPrices = {})
{
    OrderItem item = line(QStringLiteral("WEIGHT"), price, 1, optionPrices);
    item.weight = weight;
    item.quantityToDispatch = toDispatch;
    return item;
}

} // namespace

// Money in whole cents: rounding, shares, and the amount of one order line
// as printing reads it.
class TestMoneyCents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromAmount_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("zero") << 0.0 << qint64(0);
        QTest::newRow("whole") << 150.0 << qint64(15000);
        QTest::newRow("one decimal") << 12.5 << qint64(1250);
        // In doubles, 1.005 times 100 comes out just under 100.5, so plain rounding would give 100
        // instead of 101.
        QTest::newRow("half a cent up despite binary noise") << 1.005 << qint64(101);
        QTest::newRow("sum noise") << (0.1 + 0.2) << qint64(30);
        // Halves move away from zero on both sides: -267.5 cents become -268, not -267.
        QTest::newRow("negative half away from zero") << -2.675 << qint64(-268);
        QTest::newRow("below half a cent") << 0.004 << qint64(0);
        // Neither this nor infinity has an integer value, and converting them directly is
        // undefined in C++; they count as 0.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64(0);
        // Far beyond 32 bits, so the cents need a 64-bit integer.
        QTest::newRow("largest amount held") << 999999999.99 << qint64(99999999999);
    }
    void fromAmount()
    {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        // The conversion gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(qint64(money::toCents(amount)), cents);
    }

    void fraction_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::addColumn<qint64>("result");
        QTest::newRow("ten percent") << qint64(61300) << qint64(10) << qint64(100) << qint64(6130);
        // 12345 times 10 over 100 is 1234.5, which becomes 1235; the negative row mirrors it.
        QTest::newRow("half a cent rounds away from zero") << qint64(12345) << qint64(10) << qint64(100) << qint64(1235);
        QTest::newRow("negative") << qint64(-12345) << qint64(10) << qint64(100) << qint64(-1235);
        // 3333.33 rounds down, so three such shares add up to 9999 and one cent of the 10000 is
        // left over.
        QTest::newRow("a third") << qint64(10000) << qint64(1) << qint64(3) << qint64(3333);
        // A zero denominator gives 0 instead of a division by zero.
        QTest::newRow("no denominator") << qint64(100) << qint64(1) << qint64(0) << qint64(0);
    }
    void fraction()
    {
        QFETCH(qint64, cents);
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        QFETCH(qint64, result);
        QCOMPARE(qint64(money::fraction(cents, numerator, denominator)), result);
    }

    void lineAmount_data()
    {
        QTest::addColumn<OrderItem>("item");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("units") << line("UNIT", 22, 3) << qint64(6600);
        QTest::newRow("units with options") << line("UNIT", 40, 3, {5}) << qint64(13500);
        // (22 + 5 + 12) times 3 is 117. Adding the options once, after the quantity, would give
        // 83.
        QTest::newRow("options add before the quantity") << line("UNIT", 22, 3, {5, 12}) << qint64(11700);
        QTest::newRow("prices with noise") << line("UNIT", 0.1, 3, {0.2}) << qint64(90);
        // A weighed line's price is the amount of its weight.
        QTest::newRow("weighed: its price") << weighed(285, 0.75, 0.75) << qint64(28500);
        QTest::newRow("weighed, price with noise") << weighed(0.1 + 0.2, 0.333, 0.333) << qint64(30);
        // 190 + 15 is 205: the option is added once and is not scaled by the weight of 0.5.
        QTest::newRow("weighed with options once") << weighed(190, 0.5, 0.5, {15}) << qint64(20500);
        QTest::newRow("weighed without a weight") << weighed(50, std::nullopt, 0.25) << qint64(5000);
    }
    void lineAmount()
    {
        QFETCH(OrderItem, item);
        QFETCH(qint64, cents);
        QCOMPARE(qint64(order_amounts::lineCents(item)), cents);
    }
};

QTEST_GUILESS_MAIN(TestMoneyCents)
#include "test_money_cents.moc"

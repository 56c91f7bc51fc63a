/*
 * Pins down which typed texts and pad answers become a weight, price or quantity, and how an
 * amount of money becomes a weight. Qt Test calls each function ending in _data first, then runs
 * its partner once per row. Rows carry plain numbers with a marker for refusal, which the test
 * turns into an empty optional before comparing.
 */
#include "features/sales/domain/entry_limits.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Usable as a marker because negative input is itself refused, so no accepted value can equal it.
constexpr double kRefused = -1;

std::optional<double> expected(double value)
{
    return value == kRefused ? std::nullopt : std::optional<double>(value);
}

// Texts that are no plain decimal number, refused as a weight and as a price.
void addNoPlainNumberRows()
{
    QTest::newRow("empty") << "" << kRefused;
    QTest::newRow("lone point") << "." << kRefused;
    QTest::newRow("negative") << "-1" << kRefused;
    QTest::newRow("exponent") << "1e3" << kRefused;
    QTest::newRow("letters") << "abc" << kRefused;
}

} // namespace

// The strict reading of what the operator keys in for a line.
class TestEntryLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        addNoPlainNumberRows();
        QTest::newRow("blank in front") << " 1" << kRefused;
        QTest::newRow("comma") << "1,5" << kRefused;
        // Zero is a well-formed number but lies below the smallest weight. The accepted range runs
        // from 0.001 to 99.999, both included.
        QTest::newRow("zero") << "0" << kRefused;
        QTest::newRow("zero with decimals") << "0.000" << kRefused;
        QTest::newRow("one gram") << "0.001" << 0.001;
        QTest::newRow("three quarters") << "0.750" << 0.75;
        QTest::newRow("trailing point") << "2." << 2.0;
        QTest::newRow("heaviest") << "99.999" << 99.999;
        QTest::newRow("one gram too heavy") << "100" << kRefused;
    }
    void weight()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(entry_limits::weightFromText(text), expected(value));
        // The same rows go through the QVariant reader, so both ways in must agree on each text.
        QCOMPARE(entry_limits::weightFromAnswer(QVariant(text)), expected(value));
    }

    void price_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        addNoPlainNumberRows();
        QTest::newRow("zero") << "0" << kRefused;
        // Refused, not rounded up: 0.009 does not become 0.01.
        QTest::newRow("below a cent") << "0.009" << kRefused;
        QTest::newRow("a cent") << "0.01" << 0.01;
        QTest::newRow("twelve fifty") << "12.5" << 12.5;
        QTest::newRow("largest") << "999999.99" << 999999.99;
        QTest::newRow("a million") << "1000000" << kRefused;
    }
    void price()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(entry_limits::priceFromText(text), expected(value));
    }

    // The price pad answers a number; it is read as its shortest decimal
    // text, so round amounts are no exponent.
    void priceAnswer_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<double>("value");
        QTest::newRow("12.5") << QVariant(12.5) << 12.5;
        // Written as 1e+05, this amount would be refused just as "1e3" is in the text tables.
        QTest::newRow("round hundred thousand") << QVariant(100000.0) << 100000.0;
        QTest::newRow("largest") << QVariant(999999.99) << 999999.99;
        QTest::newRow("zero") << QVariant(0.0) << kRefused;
        QTest::newRow("no answer") << QVariant() << kRefused;
        // The variant holds an int. Although 12 is within the price range, an answer that is not a
        // double is refused.
        QTest::newRow("a number of another kind") << QVariant(12) << kRefused;
    }
    void priceAnswer()
    {
        QFETCH(QVariant, answer);
        QFETCH(double, value);
        QCOMPARE(entry_limits::priceFromAnswer(answer), expected(value));
    }

    // Here 0 marks refusal, which is possible because a quantity of zero is refused too. Accepted
    // quantities are whole numbers from 1 to 999.
    void quantity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("largest") << "999" << 999;
        QTest::newRow("a thousand") << "1000" << 0;
        QTest::newRow("sign") << "-2" << 0;
        QTest::newRow("point") << "1.5" << 0;
    }
    void quantity()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(entry_limits::quantityFromText(text), value == 0 ? std::nullopt : std::optional<int>(value));
    }

    void weightForAmount_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("pricePerKilo");
        QTest::addColumn<double>("weight");
        QTest::newRow("half of a hundred") << 50.0 << 100.0 << 0.5;
        // 10 / 7 is 1.42857..., which rounds to 1.429 at three decimals.
        QTest::newRow("rounded to the gram") << 10.0 << 7.0 << 1.429;
        // A price of zero gives no weight, so the division must not yield an infinite one.
        QTest::newRow("no price per kilo") << 50.0 << 0.0 << kRefused;
        // 1000 / 10 is 100 kilos, just past the 99.999 limit that typed weights also have.
        QTest::newRow("heavier than the largest weight") << 1000.0 << 10.0 << kRefused;
        // 0.01 / 100 is 0.0001, which rounds to 0.000 and so falls below the smallest weight.
        QTest::newRow("less than a gram") << 0.01 << 100.0 << kRefused;
    }
    void weightForAmount()
    {
        QFETCH(double, amount);
        QFETCH(double, pricePerKilo);
        QFETCH(double, weight);
        QCOMPARE(entry_limits::weightForAmount(amount, pricePerKilo), expected(weight));
    }
};

// These are plain functions without widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestEntryLimits)
#include "test_entry_limits.moc"

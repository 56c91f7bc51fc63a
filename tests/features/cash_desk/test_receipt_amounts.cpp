/*
 * Feeds ticket JSON built from samples through the parsers and compares the resulting cents and
 * texts with fixed expectations. The line test parses a single TicketItem; the others go through a
 * whole Receipt, mostly built by receipt() with a fixed closing time. Amounts are compared in
 * whole cents or as formatted text, so a rounding slip of one cent fails.
 */
#include "support/closed_ticket_samples.h"

#include "core/formats/money_format.h"
#include "features/cash_desk/receipts/domain/receipt_amounts.h"
#include "features/cash_desk/receipts/domain/receipt_texts.h"

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

// Lets std::optional<qint64> be a test data column for addColumn and QFETCH. It has to stand
// outside any namespace and before its first use.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Builds a receipt closed at 21:40 UTC on 15 December 2026; the test of days and hours relies on
// that moment.
Receipt receipt(const QJsonArray& items, const QJsonArray& payments = {}, std::optional<qint64> tpvId = 3,
                qint64 folio = 7)
{
    closed_tickets::Sample sample;
    sample.folio = folio;
    sample.tpvId = tpvId;
    sample.closedAt = QDateTime(QDate(2026, 12, 15), QTime(21, 40), Qt::UTC);
    sample.items = items;
    sample.payments = payments;
    QJsonObject json = closed_tickets::row(1, sample);
    // Set before fromJson reads the object; insert replaces the value if the key is already there.
    json.insert("id", 1);
    return Receipt::fromJson(json);
}

} // namespace

// What a receipt's lines, totals and folio come to, from the back office's
// JSON.
class TestReceiptAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLineShowsItsQuantityAndCostsItsOptions_data()
    {
        QTest::addColumn<QJsonObject>("line");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        using namespace closed_tickets;
        QTest::newRow("by the unit") << unitLine(1, "Cerveza", "35.00", 2) << "2 x $35.0" << "$70.00";
        // An option counts once per unit: 2 x (35.00 + 5.50) = 81.00. The quantity text still
        // shows the base price alone.
        QTest::newRow("by the unit with an option")
            << unitLine(1, "Tacos", "35.00", 2, "Queso", "5.50") << "2 x $35.0" << "$81.00";
        // A weighed line's price is the amount of its weight.
        QTest::newRow("weighed: its price") << weighedLine(2, "Carnitas", "30.00", "0.25") << "0.25 x $30.0"
                                            << "$30.00";
        // Not multiplied by the weight: 0.333 x 39.96 would come to about 13.31, but the line
        // costs 39.96.
        QTest::newRow("weighed, to the cent") << weighedLine(2, "Carnitas", "39.96", "0.333") << "0.333 x $39.96"
                                              << "$39.96";
        // 10.10 has no exact binary form; in cents it is 3 x 1010 = 3030.
        QTest::newRow("a price with noise") << unitLine(3, "Agua", "10.10", 3) << "3 x $10.1" << "$30.30";
    }

    void aLineShowsItsQuantityAndCostsItsOptions()
    {
        QFETCH(QJsonObject, line);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        const TicketItem item = TicketItem::fromJson(line);
        QCOMPARE(receipt_texts::lineQuantity(item), quantity);
        QCOMPARE(formatMoneyCents(receipt_amounts::lineCents(item)), amount);
    }

    void totals_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QJsonArray>("payments");
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<qint64>("paid");
        using namespace closed_tickets;
        // Lines come to 2 x (35.00 + 5.00) = 80.00 plus 30.00 for the weighed one, so 11000 cents.
        const QJsonArray mixed{unitLine(1, "Tacos", "35.00", 2, "Queso", "5.00"),
                               weighedLine(2, "Carnitas", "30.00", "0.25")};
        // 100.00 + 50.50 gives 15050, deliberately different from the lines' 11000, so the two
        // totals cannot be confused.
        QTest::newRow("payments decide what was paid")
            << mixed << QJsonArray{payment(1, "Efectivo", "100.00"), payment(2, "Tarjeta", "50.50")} << qint64(11000)
            << qint64(15050);
        // With no payments the paid total falls back to the lines' total.
        QTest::newRow("without payments, the lines") << mixed << QJsonArray() << qint64(11000) << qint64(11000);
        QTest::newRow("nothing at all") << QJsonArray() << QJsonArray() << qint64(0) << qint64(0);
        // As doubles, 0.10 + 0.20 is slightly more than 0.30; added as cents it is 10 + 20 = 30.
        QTest::newRow("payments that add up without noise")
            << QJsonArray() << QJsonArray{payment(1, "Efectivo", "0.10"), payment(2, "Efectivo", "0.20")}
            << qint64(0) << qint64(30);
    }

    void totals()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QJsonArray, payments);
        QFETCH(qint64, lines);
        QFETCH(qint64, paid);
        const Receipt r = receipt(items, payments);
        QCOMPARE(receipt_amounts::linesTotalCents(r), lines);
        QCOMPARE(receipt_amounts::paidTotalCents(r), paid);
    }

    void folio_data()
    {
        QTest::addColumn<std::optional<qint64>>("tpvId");
        QTest::addColumn<qint64>("folio");
        QTest::addColumn<QString>("text");
        QTest::newRow("filled to four digits") << std::optional<qint64>(3) << qint64(7) << "#3-0007";
        // A missing terminal is written as 0.
        QTest::newRow("no terminal") << std::optional<qint64>() << qint64(7) << "#0-0007";
        // Four digits are a minimum width, so a longer folio is not cut.
        QTest::newRow("longer than four") << std::optional<qint64>(3) << qint64(12345) << "#3-12345";
    }

    void folio()
    {
        QFETCH(std::optional<qint64>, tpvId);
        QFETCH(qint64, folio);
        QFETCH(QString, text);
        QCOMPARE(receipt_texts::folio(receipt({}, {}, tpvId, folio)), text);
    }

    void daysAndHoursAreThoseOfMexicoCity()
    {
        // 21:40 UTC is 15:40 in Mexico City; 03:10 UTC of the 16th is still
        // the 15th there.
        const Receipt evening = receipt({});
        QCOMPARE(receipt_texts::dayKey(evening), QString("Martes, 15 diciembre 2026"));
        QCOMPARE(receipt_texts::closingHour(evening), QString("03:40 PM"));
        // Only the closing time is given, the other fields keep their defaults. Six hours back
        // from 03:10 is 21:10 on the previous day, so the day shown must not change to the 16th.
        closed_tickets::Sample late{.closedAt = QDateTime(QDate(2026, 12, 16), QTime(3, 10), Qt::UTC)};
        QJsonObject json = closed_tickets::row(1, late);
        json.insert("id", 2);
        QCOMPARE(receipt_texts::dayKey(Receipt::fromJson(json)), QString("Martes, 15 diciembre 2026"));
    }
};

QTEST_MAIN(TestReceiptAmounts)
#include "test_receipt_amounts.moc"

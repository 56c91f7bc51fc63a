/*
 * Checks how shifts, cash flows and payments are read from JSON and written back. Shared builders
 * return a document the reader accepts, and a test overlays or removes only the keys it is about,
 * so a failure points at one field. Refused input goes through decodeError, and the test then
 * looks for the offending key in the message it returns. The writer tests pin key names and value
 * types that differ from those the reader takes, so written JSON cannot be assumed to read back.
 * The tests share no state and do not depend on their order.
 */
#include "model/cash/payment.h"
#include "model/cash/shift.h"
#include "support/entity_to_string.h"

#include <QtTest>

namespace {

// Insert replaces the value of a key that is already there, so passing startAmount as 500 turns
// the base's text "500.00" into a number. Keys can be added or replaced this way but not taken
// out, which is why tests for a missing key call remove on their own copy.
QJsonObject with(QJsonObject json, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// Amounts are decimal text because the reader refuses a number for them. Keys such as folio,
// status and startTime are left out, so a test that does not add them sees what the reader does
// without them.
QJsonObject shiftJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 30, "employee": {"id": 9, "name": "Ana"}, "tpvId": 9, "restaurantId": 1,
        "startAmount": "500.00", "cashAmount": "0", "cardAmount": "0"})"),
                extra);
}

// The shiftId is the id in shiftJson, so the two fit together when this is nested under cashFlows.
QJsonObject shiftCashFlowJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 1, "shiftId": 30, "amount": "100.00", "type": "deposit",
        "comments": "cambio", "createdAt": "2024-03-01T18:05:00.000Z"})"),
                extra);
}

// Uses the same day as the dates in the JSON texts. QDateTime equality compares instants, so this
// UTC value matches a local time for the same moment in whatever zone the test runs.
QDateTime utc(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 1), QTime(hour, minute), Qt::UTC);
}

} // namespace

class TestCashJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsShifts()
    {
        const Shift s = Shift::fromJson(shiftJson({{"startTime", "2024-03-01T18:05:00.000Z"}, {"status", "OPEN"}}));
        QCOMPARE(s.id, 30);
        QCOMPARE(s.tpvId, 9);
        QCOMPARE(s.startAmount, 500.0);
        QCOMPARE(s.endAmount, std::nullopt); // absent, unlike the blank shift's 0
        QCOMPARE(Shift::blank().endAmount, std::optional<double>(0));
        QCOMPARE(s.employee.name, QStringLiteral("Ana"));
        QCOMPARE(s.employeeClosed, std::nullopt);
        QCOMPARE(s.folio, std::nullopt);
        QCOMPARE(*s.startTime, utc(18, 5));
        // The comparison above passes for any time spec, because equality looks only at the
        // instant, so the conversion to local time needs its own check.
        QCOMPARE(s.startTime->timeSpec(), Qt::LocalTime);
        QCOMPARE(s.endTime, std::nullopt);
        QVERIFY(s.cashFlows.isEmpty() && s.amounts.isEmpty() && s.payments.isEmpty());
        QVERIFY(!s.isEmpty());
        QVERIFY(Shift::blank().isEmpty());
    }

    // The base document also carries tpvId 9, so getting 4 proves that the tpv object wins. The
    // second half removes tpvId to show that the object is enough alone.
    void readsTheTerminalFromItsObjectFirst()
    {
        QCOMPARE(Shift::fromJson(shiftJson({{"tpv", QJsonObject{{"id", 4}}}})).tpvId, 4);
        QJsonObject onlyObject = shiftJson({{"tpv", QJsonObject{{"id", 4}}}});
        onlyObject.remove("tpvId");
        QCOMPARE(Shift::fromJson(onlyObject).tpvId, 4);
    }

    void readsShiftDates_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("with milliseconds and Z") << "2024-03-01T18:05:00.000Z" << utc(18, 5);
        // Text without a zone is taken as UTC and not as local time.
        QTest::newRow("seconds only") << "2024-03-01T18:05:00" << utc(18, 5);
        // Honouring +02:00 would give 16:05 UTC. Expecting 18:05 pins that the clock time is read
        // as UTC and the offset is dropped.
        QTest::newRow("an offset after the seconds is ignored") << "2024-03-01T18:05:00+02:00" << utc(18, 5);
    }

    void readsShiftDates()
    {
        QFETCH(QString, sent);
        QFETCH(QDateTime, expected);
        // Comparing optionals makes a missing date a plain failure, where dereferencing an empty
        // one would be undefined.
        QCOMPARE(Shift::fromJson(shiftJson({{"createdAt", sent}})).createdAt, std::optional<QDateTime>(expected));
    }

    void readsClosedShifts()
    {
        const Shift s = Shift::fromJson(shiftJson(
            {{"folio", 5},
             {"endAmount", "812.5"},
             {"status", "CLOSED"},
             {"employeeClosed", QJsonObject{{"id", 10}, {"name", "Luis"}}},
             {"cashFlows", QJsonArray{shiftCashFlowJson(), shiftCashFlowJson({{"id", 2}, {"type", ""}})}},
             {"amounts", QJsonArray{QJsonObject{{"paymentMethod", "Efectivo"}, {"amount", "800.00"}}, QJsonObject{}}},
             {"payments", QJsonArray{jsonObject(R"({"_sum": {"amount": "80.50"}, "paymentMethod": "Efectivo"})"),
                                     jsonObject(R"({"_sum": {}, "paymentMethod": "Tarjeta"})")}}}));
        QCOMPARE(s.folio, std::optional<qint64>(5));
        QCOMPARE(s.endAmount, std::optional<double>(812.5));
        QCOMPARE(s.employeeClosed->id, 10);
        QCOMPARE(s.cashFlows.size(), 2);
        QCOMPARE(s.cashFlows.at(0).type, CashFlowType::deposit);
        // The second flow was sent with an empty type, which reads as none.
        QCOMPARE(s.cashFlows.at(1).type, CashFlowType::none);
        QCOMPARE(*s.cashFlows.at(0).createdAt, utc(18, 5));
        // The empty object in amounts is accepted and becomes the blank amount.
        QCOMPARE(s.amounts, (QList<ShiftClosingAmount>{{800, "Efectivo"}, ShiftClosingAmount::blank()}));
        // A payment total needs its _sum object, but the amount inside may be missing and then
        // counts as 0, as for "Tarjeta".
        QCOMPARE(s.payments, (QList<ShiftPaymentTotal>{{80.5, "Efectivo"}, {0, "Tarjeta"}}));
    }

    void refusesBadShifts_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("key");
        QTest::newRow("start amount sent as a number") << shiftJson({{"startAmount", 500}}) << "startAmount";
        QTest::newRow("amount text that is no number") << shiftJson({{"cashAmount", "mucho"}}) << "cashAmount";
        QTest::newRow("end amount sent as a number") << shiftJson({{"endAmount", 1}}) << "endAmount";
        // The lambda edits a copy in place, since shiftJson can only add or replace keys.
        QTest::newRow("no employee") << [] { auto j = shiftJson(); j.remove("employee"); return j; }() << "employee";
        QTest::newRow("no terminal") << [] { auto j = shiftJson(); j.remove("tpvId"); return j; }() << "tpvId";
        // The base still has tpvId 9, yet the reader does not fall back to it: once a tpv object
        // is present, its id is required.
        QTest::newRow("terminal object without id") << shiftJson({{"tpv", QJsonObject{}}}) << "id";
        QTest::newRow("date that does not match") << shiftJson({{"startTime", "01/03/2024 18:05"}}) << "startTime";
        QTest::newRow("payment total without _sum")
            << shiftJson({{"payments", QJsonArray{QJsonObject{{"paymentMethod", "Efectivo"}}}}}) << "_sum";
        QTest::newRow("payment total without method")
            << shiftJson({{"payments", QJsonArray{QJsonObject{{"_sum", QJsonObject{}}}}}}) << "paymentMethod";
        // Only the empty text stands for no type; a name that is not in the enumeration is
        // refused.
        QTest::newRow("cash flow of an unknown type")
            << shiftJson({{"cashFlows", QJsonArray{shiftCashFlowJson({{"type", "retiro"}})}}}) << "type";
        // Inside a shift the shiftId is required, while readsListCashFlows shows
        // CashFlow::fromJson giving 0 without it.
        QTest::newRow("cash flow without shift id")
            << shiftJson({{"cashFlows", QJsonArray{[] { auto j = shiftCashFlowJson(); j.remove("shiftId"); return j; }()}}})
            << "shiftId";
    }

    void refusesBadShifts()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, key);
        const QString message = decodeError([&] { Shift::fromJson(json); });
        // The quotes are part of the search, so a row expecting "id" is not satisfied by a message
        // that only names "tpvId".
        QVERIFY2(message.contains(u'"' + key + u'"'), qPrintable(message));
    }

    void writesShifts()
    {
        Shift s = Shift::fromJson(shiftJson({{"employeeClosed", QJsonObject{{"id", 10}, {"name", "Luis"}}},
                                             {"cashFlows", QJsonArray{shiftCashFlowJson()}}}));
        const QJsonObject json = s.toJson();
        // The key is spelled starAmount in this output, and the amount is a number, although
        // fromJson reads startAmount as text. Code that consumes toJson depends on exactly this
        // key.
        QCOMPARE(json.value("starAmount").toDouble(), 500.0);
        QVERIFY(!json.contains("startAmount"));
        QCOMPARE(json.value("endEmployee").toObject().value("id").toInteger(), 10);
        QVERIFY(!json.contains("employeeClosed"));
        QCOMPARE(json.value("tpvId").toInteger(), 9);
        // QJsonObject returns its keys sorted, so the list is alphabetical whatever order the
        // writer uses. All six appear although the document gave only an id and a name.
        QCOMPARE(json.value("employee").toObject().keys(), (QStringList{"email", "id", "name", "phone", "pin", "roleId"}));
        QCOMPARE(json.value("cashFlows").toArray().first().toObject().value("type").toString(), QStringLiteral("deposit"));

        // The model form uses the names fromJson knows, with the terminal as an object holding
        // only its id.
        const QJsonObject model = s.toModelJson();
        QCOMPARE(model.value("tpv").toObject(), (QJsonObject{{"id", 9}}));
        QVERIFY(!model.contains("tpvId"));
        QCOMPARE(model.value("startAmount").toDouble(), 500.0);
        QCOMPARE(model.value("employeeClosed").toObject().value("name").toString(), QStringLiteral("Luis"));
        // No folio was sent, so this pins that the key is written even when there is no value.
        QVERIFY(model.contains("folio"));
    }

    void readsListCashFlows()
    {
        const CashFlow c = CashFlow::fromJson(jsonObject(R"({"id": 1, "amount": "20.5", "type": "outflow",
            "comments": "gas", "createdAt": "2024-03-01T18:05:00Z"})"));
        QCOMPARE(c.shiftId, 0);
        QCOMPARE(c.amount, 20.5);
        QCOMPARE(c.type, CashFlowType::outflow);
        QCOMPARE(*c.createdAt, utc(18, 5));
        QCOMPARE(c.createdAt->timeSpec(), Qt::LocalTime);
        QVERIFY(!c.disabled);
        // The expected value is a copy of c with just the flag changed.
        QCOMPARE(c.disabledCopy(), ([&] { CashFlow d = c; d.disabled = true; return d; }()));

        // A missing type is refused here, while the empty text in the next check gives none.
        QVERIFY(decodeError([] { CashFlow::fromJson(jsonObject(R"({"id": 1, "amount": "1", "comments": "",
            "createdAt": "2024-03-01T18:05:00Z"})")); }).contains("\"type\""));
        QCOMPARE(CashFlow::fromJson(jsonObject(R"({"id": 1, "amount": "1", "type": "", "comments": "",
            "createdAt": "2024-03-01T18:05:00Z"})")).type, CashFlowType::none);
        QVERIFY(decodeError([] { CashFlow::fromJson(jsonObject(R"({"id": 1, "amount": 1, "type": "", "comments": "",
            "createdAt": "2024-03-01T18:05:00Z"})")); }).contains("\"amount\""));
    }

    void cashFlowWriterMatchesItsReaders()
    {
        const CashFlow c{1, 30, 100, CashFlowType::deposit, "cambio", utc(18, 5).toLocalTime(), true};
        const QJsonObject json = c.toJson();
        QCOMPARE(json.value("type").toString(), QStringLiteral("deposit"));
        QCOMPARE(json.value("amount").toDouble(), 100.0);
        // One key for each of the seven values in the initializer above, so adding a field to the
        // output changes this count.
        QCOMPARE(json.keys().size(), 7);
    }

    void paymentsCopyAndWrite()
    {
        const Payment p{1, 3, 50, 100, "Efectivo", false, false, std::nullopt};
        // Each call returns a changed copy, so the chain can start from a const payment and p
        // keeps ticket 3 and amount 50 for the checks below. Only the id is left as it was in the
        // result.
        const Payment paid = p.withPaid(true).withAmount(60).withCashReceived(70).withEmail(QStringLiteral("a@b.mx"))
                                 .withPaymentMethod("Tarjeta").withAmountEdited(true).withTicketId(4);
        QCOMPARE(paid, (Payment{1, 4, 60, 70, "Tarjeta", true, true, QStringLiteral("a@b.mx")}));
        QCOMPARE(paid.ticketId, 4);
        // The ticket id is what separates the two forms: toJson leaves it out and toModelJson
        // writes it.
        QVERIFY(!p.toJson().contains("ticketId"));
        QCOMPARE(p.toModelJson().value("ticketId").toInteger(), 3);
        // A missing key would give Undefined, which is not equal to Null, so this also proves that
        // the key is written for an unset email.
        QCOMPARE(p.toJson().value("email"), QJsonValue(QJsonValue::Null));
        QCOMPARE(p.toJson().size(), 7);
    }
};

// The generated main creates a QCoreApplication, so no display is needed. The class with Q_OBJECT
// is defined in this source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestCashJson)
#include "test_cash_json.moc"

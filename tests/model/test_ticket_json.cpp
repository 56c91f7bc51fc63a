/*
 * Checks the JSON readers and writers of ticket lines, tickets, receipts, order lines and bills
 * against literal samples. The JSON helpers start from a small accepted object and lay the keys of
 * a case over it, so a row shows just what differs. Table-driven slots come in pairs: the one
 * ending in _data fills the rows, and Qt Test runs its partner once per row. A reader must either
 * return the expected entity or raise an error that quotes the offending key. The later tests
 * start from entities instead, turning a ticket line into an order line and that one into JSON and
 * a bill.
 */
#include "model/tickets/bill_info.h"
#include "model/tickets/order_item.h"
#include "model/tickets/receipt.h"
#include "model/tickets/ticket.h"
#include "support/entity_to_string.h"

#include <QTimeZone>
#include <QtTest>

// Lets a TicketItem sit in a test table column, which goes through Qt's meta-type system. It
// stands outside the namespaces because the macro specializes a Qt template.
Q_DECLARE_METATYPE(TicketItem)

namespace {

// A value that stands for "leave this key out".
const QJsonValue kRemove = QStringLiteral("<remove>");

// Takes json by value, so the caller's object stays as it was, and lays extra over it. The merge
// is one level deep: {"article": {}} replaces the whole article, and the categoryId 8 of the base
// is gone with it.
QJsonObject with(QJsonObject json, const QJsonObject& extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // The marker is an ordinary string, so a field cannot be given that very text through this
        // helper.
        if (it.value() == kRemove)
            json.remove(it.key());
        else
            json.insert(it.key(), it.value());
    }
    return json;
}

// The price is sent as text and basePrice is left out, so even the bare object makes the reader
// parse a number from a string and fall back from base price to price. baseLine() is what it must
// read as; change the two together.
QJsonObject lineJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 11, "ticketId": 3, "price": "20", "article": {"categoryId": 8}})"), extra);
}

// Has no customer, times or tpvId, and readsTickets() relies on that to see what their absence
// gives. The items array is empty but has to be there, as a ticket without the key is refused.
QJsonObject ticketJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 3, "folio": 7, "status": "OPEN",
                              "employee": {"id": 2, "name": "Ana"}, "items": []})"),
                extra);
}

// The two folios differ and the status is OPEN, so readsReceipts() can tell which folio was taken
// and that the sent status was not.
QJsonObject receiptJson(const QJsonObject& extra = {})
{
    return with(jsonObject(R"({"id": 3, "folio": 7, "folio2": 12, "status": "OPEN",
                              "employee": {"id": 2, "name": "Ana"}, "payments": [], "items": [],
                              "closedAt": "2024-03-01T18:05:00.000Z"})"),
                extra);
}

// What lineJson() without extras must read as. Fields not set here keep the defaults of
// TicketItem, so a row also checks that keys missing from the JSON leave those alone.
TicketItem baseLine()
{
    TicketItem t;
    t.id = 11;
    t.ticketId = 3;
    t.price = 20;
    t.basePrice = 20;
    t.categoryId = 8;
    return t;
}

} // namespace

class TestTicketJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTicketLines_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<TicketItem>("expected");

        QTest::newRow("minimal: base price from price") << lineJson() << baseLine();

        // One JSON quantity feeds three fields. "2.5" gives quantity 3, since that field is a
        // whole number, while weight and quantityToDispatch keep 2.5. Rounding half to even would
        // give 2 and fail.
        TicketItem rounded = baseLine();
        rounded.quantity = 3;
        rounded.weight = 2.5;
        rounded.quantityToDispatch = 2.5;
        QTest::newRow("quantity 2.5 rounds half away from zero") << lineJson({{"quantity", "2.5"}}) << rounded;

        // Here the quantity is a JSON number where the row above sends text; both forms are
        // accepted.
        TicketItem down = baseLine();
        down.quantity = 1;
        down.weight = 1.4;
        down.quantityToDispatch = 1.4;
        QTest::newRow("quantity 1.4 rounds down") << lineJson({{"quantity", 1.4}}) << down;

        TicketItem variant = baseLine();
        variant.name = QStringLiteral("Café(Grande)");
        QTest::newRow("variant name joins without a blank")
            << lineJson({{"name", "Café"}, {"variantName", "Grande"}}) << variant;

        TicketItem emptyVariant = baseLine();
        emptyVariant.name = QStringLiteral("Café");
        QTest::newRow("empty variant name is left out")
            << lineJson({{"name", "Café"}, {"variantName", ""}}) << emptyVariant;

        // Without a name there is nothing to put the variant in brackets after, so the line must
        // equal the base with its default name.
        TicketItem nameless = baseLine();
        QTest::newRow("variant name alone gives no name") << lineJson({{"variantName", "Grande"}}) << nameless;

        // The reverse of the base row: basePrice alone is enough, and price then reads as 0. An
        // empty article object is accepted and gives category 0, whereas a missing one is refused
        // below. No quantity is sent, so quantityToDispatch comes from its own key.
        TicketItem own = baseLine();
        own.price = 0;
        own.basePrice = 45.5;
        own.cost = 3;
        own.categoryId = 0;
        own.saleFor = QStringLiteral("WEIGHT");
        own.comments = QStringLiteral("sin sal");
        own.description = QStringLiteral("d");
        own.quantityToDispatch = 0.25;
        QTest::newRow("own base price, no price, article without category")
            << lineJson({{"price", kRemove}, {"basePrice", 45.5}, {"cost", "3"}, {"article", QJsonObject{}},
                         {"saleFor", "WEIGHT"}, {"comments", "sin sal"}, {"description", "d"},
                         {"quantityToDispatch", "0.25"}})
            << own;

        // The second group has neither a name nor options and still reads, with an empty text and
        // an empty list. In the JSON the array is wrapped under "m" because jsonObject() yields an
        // object.
        TicketItem modifiers = baseLine();
        modifiers.modifiers = {TicketItemModifier{1, 30, "Salsas", {TicketItemModifierOption{"Roja", 5, 0.5}}},
                               TicketItemModifier{2, 31, "", {}}};
        QTest::newRow("modifier groups")
            << lineJson({{"modifiers", jsonObject(R"({"m": [
                    {"id": 1, "modifierId": 30, "name": "Salsas",
                     "options": [{"name": "Roja", "price": "5", "cost": 0.5}]},
                    {"id": 2, "modifierId": 31}]})")
                                           .value("m")}})
            << modifiers;
    }

    void readsTicketLines()
    {
        QFETCH(QJsonObject, json);
        QFETCH(TicketItem, expected);
        QCOMPARE(TicketItem::fromJson(json), expected);
    }

    // The key column is the name the error has to quote, which is the innermost key at fault. With
    // neither price given, that is "price" and not "basePrice".
    void refusesBadTicketLines_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("key");
        QTest::newRow("neither base price nor price") << lineJson({{"price", kRemove}}) << "price";
        QTest::newRow("no article object") << lineJson({{"article", kRemove}}) << "article";
        QTest::newRow("no ticket id") << lineJson({{"ticketId", kRemove}}) << "ticketId";
        QTest::newRow("quantity that is no number") << lineJson({{"quantity", "dos"}}) << "quantity";
        // The group has no name either, but the "modifier groups" row shows that this is allowed;
        // the error can therefore only be about the empty option object.
        QTest::newRow("option without a name")
            << lineJson({{"modifiers", QJsonArray{QJsonObject{{"id", 1}, {"modifierId", 2},
                                                              {"options", QJsonArray{QJsonObject{}}}}}}})
            << "name";
    }

    // Searches for the key with its quotes. A message that mentioned just "basePrice" would
    // contain the bare word price, yet not the quoted "price", and so would not pass.
    void refusesBadTicketLines()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, key);
        const QString message = decodeError([&] { TicketItem::fromJson(json); });
        QVERIFY2(message.contains(u'"' + key + u'"'), qPrintable(message));
    }

    // A ticket without a customer reads as Customer::blank(), while a missing tpvId or time reads
    // as nullopt.
    void readsTickets()
    {
        const Ticket t = Ticket::fromJson(ticketJson({{"name", "Mesa 4"}, {"folio3", 21},
                                                      {"items", QJsonArray{lineJson()}}}));
        QCOMPARE(t.id, 3);
        QCOMPARE(t.folio, 7);
        QCOMPARE(t.name, QStringLiteral("Mesa 4"));
        QCOMPARE(t.status, TicketStatus::OPEN);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(t.employee, (EmployeeRef{2, "Ana"}));
        QCOMPARE(t.customer, Customer::blank());
        QCOMPARE(t.items, QList<TicketItem>{baseLine()});
        QCOMPARE(t.folio3, 21);
        QCOMPARE(t.tpvId, std::nullopt);
        QCOMPARE(t.createdAt, std::nullopt);
        QCOMPARE(t.updatedAt, std::nullopt);
    }

    // QDateTime equality compares instants, whatever zone they are shown in, so the conversion to
    // local time needs its own check through timeSpec(). A ticket sent without updatedAt takes
    // over createdAt.
    void ticketTimes()
    {
        const Ticket created = Ticket::fromJson(ticketJson({{"createdAt", "2024-03-01T18:05:00.000Z"}}));
        const QDateTime instant(QDate(2024, 3, 1), QTime(18, 5), Qt::UTC);
        QCOMPARE(created.createdAt, std::optional<QDateTime>(instant));
        QCOMPARE(created.createdAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(created.updatedAt, created.createdAt);

        const Ticket updated = Ticket::fromJson(
            ticketJson({{"createdAt", "2024-03-01T18:05:00Z"}, {"updatedAt", "2024-03-01T19:00:00Z"}}));
        // 18:05 plus 55 minutes is the 19:00 sent, so a given updatedAt wins over createdAt.
        QCOMPARE(updated.updatedAt, std::optional<QDateTime>(instant.addSecs(55 * 60)));

        const Ticket closed = Ticket::fromJson(ticketJson({{"closedAt", "2024-03-01T18:05:00Z"}}));
        QCOMPARE(closed.closedAt->timeSpec(), Qt::UTC); // kept as sent
    }

    // The id arrives as text and must read as the number 42.
    void ticketCustomer()
    {
        const Ticket t = Ticket::fromJson(ticketJson({{"customer", QJsonObject{{"id", "42"}, {"name", "Luis"}}}}));
        QCOMPARE(t.customer.id, 42);
        QCOMPARE(t.customer.name, QStringLiteral("Luis"));
    }

    void refusesBadTickets_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("key");
        // Status names match by exact case: "OPEN" is accepted, "open" is not.
        QTest::newRow("status in lower case") << ticketJson({{"status", "open"}}) << "status";
        QTest::newRow("no status") << ticketJson({{"status", kRemove}}) << "status";
        QTest::newRow("no employee") << ticketJson({{"employee", kRemove}}) << "employee";
        QTest::newRow("employee without name") << ticketJson({{"employee", QJsonObject{{"id", 1}}}}) << "name";
        QTest::newRow("no items") << ticketJson({{"items", kRemove}}) << "items";
        QTest::newRow("a bad line fails the ticket") << ticketJson({{"items", QJsonArray{lineJson({{"article", kRemove}})}}})
                                                     << "article";
        // An absent time reads as none, but one that cannot be parsed fails the ticket. The same
        // goes for the customer below: it may be left out, but once there it needs an id.
        QTest::newRow("malformed date") << ticketJson({{"createdAt", "ayer"}}) << "createdAt";
        QTest::newRow("customer without id") << ticketJson({{"customer", QJsonObject{{"name", "x"}}}}) << "id";
    }

    // The quotes matter for short keys: a bare id would also be found in a word such as "invalid".
    void refusesBadTickets()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, key);
        const QString message = decodeError([&] { Ticket::fromJson(json); });
        QVERIFY2(message.contains(u'"' + key + u'"'), qPrintable(message));
    }

    // Unset values are written in two ways: tpvId is left out of the object, while closedAt stays
    // as a key holding null.
    void writesTickets()
    {
        const Ticket t = Ticket::fromJson(ticketJson({{"createdAt", "2024-03-01T18:05:00Z"},
                                                      {"items", QJsonArray{lineJson({{"quantity", 2}})}}}));
        const QJsonObject json = t.toJson();
        QCOMPARE(json.value("status").toString(), QStringLiteral("OPEN"));
        QCOMPARE(json.value("employee").toObject(), (QJsonObject{{"id", 2}, {"name", "Ana"}}));
        QVERIFY(!json.contains("tpvId"));
        QCOMPARE(json.value("closedAt"), QJsonValue(QJsonValue::Null));
        // Compares instants rather than text, so the written form may show any offset that leads
        // back to the same moment.
        QCOMPARE(QDateTime::fromString(json.value("createdAt").toString(), Qt::ISODateWithMs), *t.createdAt);
        const QJsonObject line = json.value("items").toArray().first().toObject();
        // The category is written as a flat categoryId with no article object around it. The
        // reader insists on that object, which is why reading this JSON back fails below.
        QCOMPARE(line.value("categoryId").toInteger(), 8);
        QCOMPARE(line.value("weight").toDouble(), 2.0);
        QVERIFY(!line.contains("article"));
        // the line writer is not the reader's inverse
        QVERIFY(!decodeError([&] { Ticket::fromJson(json); }).isEmpty());
    }

    // The copy takes the two new texts and keeps the employee, but comes back without the tpvId
    // set here.
    void renamesTickets()
    {
        Ticket t = Ticket::fromJson(ticketJson({{"comments", "x"}}));
        t.tpvId = 4;
        const Ticket renamed = t.withNameAndComments("Mesa 9", "sin cebolla");
        QCOMPARE(renamed.name, QStringLiteral("Mesa 9"));
        QCOMPARE(renamed.comments, QStringLiteral("sin cebolla"));
        QCOMPARE(renamed.tpvId, std::nullopt);
        QCOMPARE(renamed.employee, t.employee);
    }

    void readsReceipts()
    {
        // The zone checks at the end cannot hold without this zone, so such a machine skips the
        // test.
        if (!QTimeZone(QByteArrayLiteral("America/Mexico_City")).isValid())
            QSKIP("no time-zone database on this machine");
        const Receipt r = Receipt::fromJson(receiptJson(
            {{"tpvId", 4},
             {"payments", QJsonArray{jsonObject(R"({"id": 1, "ticketId": 3, "amount": "80.50",
                                                    "paymentMethod": "Efectivo"})")}}}));
        QCOMPARE(r.folio, 12); // from "folio2"
        // The JSON says OPEN; a receipt reads as CLOSED regardless.
        QCOMPARE(r.status, TicketStatus::CLOSED);
        QCOMPARE(r.tpvId, std::optional<qint64>(4));
        // Differs from a ticket, where a missing customer gives a blank one.
        QCOMPARE(r.customer, std::nullopt);
        QCOMPARE(r.payments, (QList<ReceiptPayment>{ReceiptPayment{1, 3, 80.5, 0, "Efectivo"}}));
        // This holds in any zone, as only the instant is compared; the two lines after it pin down
        // the zone and the wall-clock time.
        QCOMPARE(*r.closedAt, QDateTime(QDate(2024, 3, 1), QTime(18, 5), Qt::UTC));
        QCOMPARE(r.closedAt->timeZone().id(), QByteArrayLiteral("America/Mexico_City"));
        QCOMPARE(r.closedAt->time(), QTime(12, 5)); // UTC-6 on that day
    }

    void receiptWithoutClosingTimeHasNone()
    {
        const Receipt r = Receipt::fromJson(receiptJson({{"closedAt", kRemove}}));
        QCOMPARE(r.closedAt, std::nullopt);
    }

    void refusesBadReceipts_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("key");
        // The base still has folio 7, which must not stand in for the missing key.
        QTest::newRow("no folio2") << receiptJson({{"folio2", kRemove}}) << "folio2";
        QTest::newRow("no payments") << receiptJson({{"payments", kRemove}}) << "payments";
        // Payment amounts are accepted as text only, unlike the quantity of a line, which may also
        // be a number.
        QTest::newRow("amount sent as a number")
            << receiptJson({{"payments", QJsonArray{jsonObject(R"({"id": 1, "ticketId": 3, "amount": 80,
                                                                  "paymentMethod": "Efectivo"})")}}})
            << "amount";
        // This payment has no amount either, and the error must still name paymentMethod.
        QTest::newRow("payment without method")
            << receiptJson({{"payments", QJsonArray{jsonObject(R"({"id": 1, "ticketId": 3})")}}}) << "paymentMethod";
    }

    void refusesBadReceipts()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, key);
        const QString message = decodeError([&] { Receipt::fromJson(json); });
        QVERIFY2(message.contains(u'"' + key + u'"'), qPrintable(message));
    }

    // The line's id goes into both id and articleId. A ticket line knows its category by id alone,
    // so name and color come out empty, and the result is marked read-only.
    void orderLineFromTicketLine()
    {
        TicketItem line = baseLine();
        line.name = QStringLiteral("Café(Grande)");
        line.basePrice.reset();
        line.cost = 4;
        line.quantity = 2;
        line.weight = 2;
        line.saleFor = QStringLiteral("UNIT");
        line.comments = QStringLiteral("caliente");
        line.quantityToDispatch = 2;
        // Options of a ticket line have no id, so each one gets id 1 in the result, in both
        // groups. These ids therefore do not tell options apart.
        line.modifiers = {TicketItemModifier{1, 30, "Salsas", {TicketItemModifierOption{"Roja", 5, 0.5},
                                                               TicketItemModifierOption{"Verde", 2, 0}}},
                          TicketItemModifier{2, 31, "Extras", {TicketItemModifierOption{"Queso", 10, 3}}}};

        const OrderItem o = OrderItem::fromTicketItem(line);
        QCOMPARE(o.id, 11);
        QCOMPARE(o.articleId, 11);
        QCOMPARE(o.name, line.name);
        QCOMPARE(o.price, 20.0);
        QCOMPARE(o.basePrice, 20.0); // the price, as the line has no base price
        QCOMPARE(o.cost, 4.0);
        QCOMPARE(o.quantity, 2);
        QCOMPARE(o.weight, std::optional<double>(2));
        QCOMPARE(o.category, (Category{8, "", ""}));
        QVERIFY(o.isReadOnly);
        QVERIFY(!o.hasVariant && !o.hasVariablePrice && !o.isCanceled);
        QCOMPARE(o.variantSelected, std::nullopt);
        QVERIFY(o.variants.isEmpty() && o.articleModifiers.isEmpty());
        QCOMPARE(o.comments, line.comments);
        QCOMPARE(o.quantityToDispatch, 2.0);
        QCOMPARE(o.modifiersSelected,
                 (QList<Modifier>{Modifier{1, 30, "Salsas", {ModifierOption{1, "Roja", 5, 0.5},
                                                             ModifierOption{1, "Verde", 2, 0}}},
                                  Modifier{2, 31, "Extras", {ModifierOption{1, "Queso", 10, 3}}}}));

        // With a base price of its own, 18 must win over the price of 20.
        line.basePrice = 18;
        line.modifiers.clear();
        QCOMPARE(OrderItem::fromTicketItem(line).basePrice, 18.0);
        QVERIFY(OrderItem::fromTicketItem(line).modifiersSelected.isEmpty());
    }

    // The with-methods return changed copies and can be chained; o stays usable as the source for
    // the later checks.
    void copiesOrderLines()
    {
        const OrderItem o = OrderItem::fromTicketItem(baseLine());
        const Variant grande{9, "Grande", 25.0, 0, {}, {}, 0, false};
        const OrderItem changed = o.withQuantity(3).withVariantSelected(grande).withComments("x").withCanceled(true);
        QCOMPARE(changed.quantity, 3);
        QCOMPARE(changed.variantSelected, std::optional<Variant>(grande));
        QCOMPARE(changed.comments, QStringLiteral("x"));
        QVERIFY(changed.isCanceled);
        QCOMPARE(changed.isReadOnly, o.isReadOnly);
        QCOMPARE(changed.category, o.category);
        QCOMPARE(o.withWeight(1.25).weight, std::optional<double>(1.25));
        // The expectation copies o and sets the same four fields by hand, so a method that also
        // touched another compared field would fail here. Modifiers stay empty, as they already
        // are in o.
        QCOMPARE(o.withId(4).withPrice(2).withBasePrice(3).withQuantityToDispatch(5).withModifiersSelected({}),
                 ([&] {
                     OrderItem e = o;
                     e.id = 4;
                     e.price = 2;
                     e.basePrice = 3;
                     e.quantityToDispatch = 5;
                     return e;
                 }()));
    }

    // A blank line has a weight of 0, not an absent one, and a quantity alone makes it count as
    // not empty.
    void blankOrderLine()
    {
        QVERIFY(OrderItem::blank().isEmpty());
        QCOMPARE(OrderItem::blank().weight, std::optional<double>(0));
        QVERIFY(!OrderItem::blank().withQuantity(1).isEmpty());
    }

    void writesOrderLinesAndBills()
    {
        OrderItem o = OrderItem::fromTicketItem(baseLine());
        // A variant without a price must write the key with null instead of dropping it.
        o.variantSelected = Variant{9, "Grande", std::nullopt, 0, {}, {}, 0, true};
        const QJsonObject json = o.toJson();
        QCOMPARE(json.value("variantSelected").toObject().value("price"), QJsonValue(QJsonValue::Null));
        QCOMPARE(json.value("category").toObject(), (QJsonObject{{"id", 8}, {"name", ""}, {"color", ""}}));
        QCOMPARE(json.value("isReadOnly").toBool(), true);

        const BillInfo bill{QStringLiteral("Mesa 4"), std::nullopt, QStringLiteral("Comer aquí"), {o},
                            Customer{5, "Luis"}};
        const QJsonObject billJson = bill.toJson();
        // keys() returns the names sorted, so the list is alphabetical. Comparing it whole also
        // catches an extra or missing key.
        QCOMPARE(billJson.keys(), (QStringList{"comment", "customer", "deliveryMethod", "items", "name"}));
        QCOMPARE(billJson.value("comment"), QJsonValue(QJsonValue::Null));
        QCOMPARE(billJson.value("items").toArray().first().toObject(), json);
        // toString() gives an empty text for a missing or null value too, so this accepts those
        // forms as well as "".
        QCOMPARE(billJson.value("customer").toObject().value("phone").toString(), QString());
    }
};

// Needs no display, as only a core application is started. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTicketJson)
#include "test_ticket_json.moc"

/*
 * Builds order lines and ticket items by hand and checks which item id linesWithSavedIds gives to
 * which line. The helpers wrap the items in a ticket and collect the ids of the returned lines, so
 * position i of an expected list belongs to line i of the order, wherever its item stood in the
 * ticket. An expected 0 means that no item was left for that line. Neither a back office nor a
 * store takes part.
 */
#include "features/sales/domain/saved_line_ids.h"
#include "support/sample_lines.h"

#include <QTest>

namespace {

OrderItem line(qint64 articleId, const QString& name, double price, qint64 quantity, const QString& comments = {})
{
    OrderItem item = SampleLines::unitLine(articleId, name, price, quantity);
    item.comments = comments;
    return item;
}

// Price fills basePrice too, and weight repeats the quantity, as for a line sold by unit. A test
// for a weighed item must overwrite saleFor and weight afterwards.
TicketItem stored(qint64 id, const QString& name, double price, qint64 quantity, const QString& comments = {})
{
    TicketItem item;
    item.id = id;
    item.ticketId = 12;
    item.name = name;
    item.price = price;
    item.basePrice = price;
    item.quantity = quantity;
    item.weight = double(quantity);
    item.saleFor = QStringLiteral("UNIT");
    item.comments = comments;
    return item;
}

// The order of every test: tacos, two waters, tacos without onion.
QList<OrderItem> order()
{
    return {line(7, "Tacos al pastor", 22, 3), line(29, "Agua de jamaica", 35, 2),
            line(7, "Tacos al pastor", 22, 1, "Sin cebolla")};
}

QList<TicketItem> storedOrder()
{
    return {stored(101, "Tacos al pastor", 22, 3), stored(102, "Agua de jamaica", 35, 2),
            stored(103, "Tacos al pastor", 22, 1, "Sin cebolla")};
}

// The ticket carries nothing but its id and items, so a pairing that needed its name or other
// header fields would fail here. Its id 12 is the ticketId that stored() writes.
QList<qint64> idsFor(const QList<OrderItem>& lines, const QList<TicketItem>& items)
{
    Ticket ticket;
    ticket.id = 12;
    ticket.items = items;
    QList<qint64> ids;
    for (const OrderItem& item : linesWithSavedIds(lines, ticket))
        ids.append(item.id);
    return ids;
}

} // namespace

// Each saved line gets the id of the item the back office stored for it.
class TestSavedLineIds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pairing_data()
    {
        QTest::addColumn<QList<int>>("readBack"); // places of storedOrder() read back, in their order
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("in the order posted") << QList<int>{0, 1, 2} << QList<qint64>{101, 102, 103};
        // Items arrive as 103, 101, 102, yet the ids must follow the lines, which rules out
        // pairing by position.
        QTest::newRow("in another order") << QList<int>{2, 0, 1} << QList<qint64>{101, 102, 103};
        // With 102 missing, the water gets 0 and the last tacos still get 103. Sliding the
        // remaining items up would give the water 103.
        QTest::newRow("one item fewer") << QList<int>{0, 2} << QList<qint64>{101, 0, 103};
        QTest::newRow("none") << QList<int>{} << QList<qint64>{0, 0, 0};
        // The spare copy of 101 must stay unused: the other tacos line has a comment, so it waits
        // for 103.
        QTest::newRow("an item twice") << QList<int>{0, 0, 1, 2} << QList<qint64>{101, 102, 103};
    }

    void pairing()
    {
        QFETCH(QList<int>, readBack);
        QFETCH(QList<qint64>, ids);
        QList<TicketItem> items;
        for (int place : readBack)
            items.append(storedOrder().at(place));
        QCOMPARE(idsFor(order(), items), ids);
    }

    // An item is used up once a line has taken it. Otherwise both waters would get 8.
    void identicalLinesPairInOrder()
    {
        const OrderItem water = line(29, "Agua de jamaica", 35, 1);
        QCOMPARE(idsFor({water, water}, {stored(8, "Agua de jamaica", 35, 1), stored(9, "Agua de jamaica", 35, 1)}),
                 (QList<qint64>{8, 9}));
    }

    void sentLinesKeepTheirIdsAndTheirItems()
    {
        // A loaded ticket: its sent line 101 and a new line equal to it.
        OrderItem sent = line(101, "Tacos al pastor", 22, 3);
        // A sent line already carries the item's id, 101, where a new line carries the article's,
        // 7. It must claim item 101 itself, which leaves 140 to the equal new line.
        sent.isReadOnly = true;
        const OrderItem added = line(7, "Tacos al pastor", 22, 3);
        QCOMPARE(idsFor({sent, added}, {stored(101, "Tacos al pastor", 22, 3), stored(140, "Tacos al pastor", 22, 3)}),
                 (QList<qint64>{101, 140}));
    }

    void variantsOptionsAndWeightsTellLinesApart()
    {
        OrderItem litre = line(28, "Agua de horchata", 55, 1);
        litre.hasVariant = true;
        litre.variantSelected = Variant{.id = 5, .name = QStringLiteral("Litro"), .price = 55.0};
        OrderItem withCheese = line(7, "Tacos al pastor", 22, 1);
        withCheese.modifiersSelected = {Modifier{3, 1, QStringLiteral("Extras"), {ModifierOption{21, "Queso", 12, 4}}}};
        OrderItem carnitas = line(53, "Carnitas por kilo", 380, 1);
        carnitas.saleFor = QStringLiteral("WEIGHT");
        carnitas.weight = 0.75;

        // The stored name has the variant in brackets after the article's name, so comparing with
        // the plain article name would miss it.
        TicketItem storedLitre = stored(201, "Agua de horchata(Litro)", 55, 1);
        TicketItem storedCheese = stored(202, "Tacos al pastor", 22, 1);
        // A stored option has a name but no id, so option 21 of the line can be recognised only by
        // what both sides hold, such as "Queso" and 12.
        storedCheese.modifiers = {TicketItemModifier{1, 3, QStringLiteral("Extras"), {TicketItemModifierOption{"Queso", 12, 4}}}};
        TicketItem plainTacos = stored(203, "Tacos al pastor", 22, 1);
        TicketItem otherWeighing = stored(204, "Carnitas por kilo", 380, 1);
        otherWeighing.saleFor = QStringLiteral("WEIGHT");
        otherWeighing.weight = 0.5;
        TicketItem weighing = otherWeighing;
        weighing.id = 205;
        weighing.weight = 0.75;

        // Near matches stand before the right items: plain tacos 203 before 202 with cheese, and
        // 0.5 kg as 204 before 0.75 kg as 205. Taking the first item of the same name would fail.
        QCOMPARE(idsFor({litre, withCheese, carnitas}, {plainTacos, otherWeighing, storedCheese, weighing, storedLitre}),
                 (QList<qint64>{201, 202, 205}));
    }
};

QTEST_APPLESS_MAIN(TestSavedLineIds)
#include "test_saved_line_ids.moc"

/*
 * Calls CurrentOrderController directly with hand-built lines and checks how they merge, step,
 * empty and read as text. The article builders start from plain() and change what a case is about,
 * so two lines differ just where the test wants them to. One SaleFixture serves the class and
 * gives each test its controller. Tests that need a loaded ticket use load, which moves a manual
 * clock past the loading pause; without that step the ticket's lines are not there yet.
 */
#include "support/entity_to_string.h"
#include "support/manual_clock.h"
#include "support/sale_fixture.h"
#include "support/sample_lines.h"

#include "core/money/cents.h"
#include "features/sales/presentation/screen/order_line_texts.h"

#include <QSignalSpy>
#include <QTest>

// Lets OrderItem travel inside a QVariant, which the data columns of addItem and lineTexts need.
// The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(OrderItem)

namespace {

Modifier group(qint64 id, const QString& name, const QList<ModifierOption>& options)
{
    return Modifier{id, 1, name, options};
}

// The third value is what the option adds to the price: 12 for the cheese, as the amounts in
// lineTexts show.
const ModifierOption kCheese{31, QStringLiteral("Queso"), 12, 4};
const ModifierOption kHabanero{13, QStringLiteral("Habanero"), 5, 1};

OrderItem plain()
{
    OrderItem line = SampleLines::unitLine(1, QStringLiteral("Guacamole con totopos"), 95);
    line.color = QStringLiteral("#FF7043");
    line.cost = 35;
    // Cleared so that a line has a weight only when a builder sets one, as carnitas does.
    line.weight = std::nullopt;
    return line;
}

// An empty list gives the dish without options, which addItem sets against the same dish with
// cheese.
OrderItem tacos(const QList<Modifier>& chosen)
{
    OrderItem line = plain();
    line.id = line.articleId = 7;
    line.name = QStringLiteral("Tacos al pastor");
    line.price = line.basePrice = 22;
    return line.withModifiersSelected(chosen);
}

// The article stays the same for every size, so the variant and its price are what tell two of
// these lines apart.
OrderItem horchata(qint64 variantId, const QString& size, double price)
{
    OrderItem line = plain();
    line.id = line.articleId = 28;
    line.name = QStringLiteral("Agua de horchata");
    line.hasVariant = true;
    return line.withVariantSelected(Variant{.id = variantId, .name = size, .price = price}).withPrice(price);
}

// A weighing of carnitas at 380 per kilo, priced for its weight.
OrderItem carnitas(double weight)
{
    OrderItem line = plain();
    line.id = line.articleId = 53;
    line.name = QStringLiteral("Carnitas por kilo");
    line.basePrice = 380;
    // basePrice stays the price of a kilo, while price is that of the whole weighing: 380 x 0.75 =
    // 285.00 and 380 x 0.333 = 126.54. Passing through cents keeps it to two decimals.
    line.price = money::fromCents(money::timesDecimal(money::toMicros(380), money::toMicros(weight)));
    line.saleFor = QStringLiteral("WEIGHT");
    // The weight goes into both weight fields and the quantity stays at 1: a weighing is one line
    // of one unit, however heavy.
    return line.withWeight(weight).withQuantityToDispatch(weight);
}

// An open ticket with one line of each quantity given.
Ticket ticketWithLines(const QList<qint64>& quantities)
{
    Ticket ticket;
    ticket.id = 40;
    ticket.folio = 9;
    ticket.name = QStringLiteral("Mesa 7");
    ticket.comments = QStringLiteral("Junto a la ventana");
    ticket.orderType = QStringLiteral("Comer aquí");
    ticket.employee = EmployeeRef{4, QStringLiteral("Diego Ramírez")};
    ticket.customer.id = 3;
    ticket.customer.name = QStringLiteral("Rosa");
    qint64 id = 100;
    for (qint64 quantity : quantities) {
        TicketItem item;
        item.id = id++;
        item.ticketId = ticket.id;
        item.name = QStringLiteral("Tacos de suadero");
        item.price = 24;
        item.basePrice = 24;
        item.quantity = quantity;
        // For an article sold by the unit the weight repeats the quantity.
        item.weight = double(quantity);
        item.saleFor = QStringLiteral("UNIT");
        item.categoryId = 2;
        ticket.items.append(item);
    }
    return ticket;
}

} // namespace

// The order's lines as the controller keeps them: merges, unit steps,
// removal and clearing.
class TestOrderLines : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> m_fixture;

    // A loaded ticket, waiting out the load's pause on a clock of the test.
    static void load(CurrentOrderController& order, const Ticket& ticket)
    {
        // The clock must exist before loadTicket is called, so that the pause is measured on it.
        // Advancing it by kLoadDelay then ends the load at once, with no real waiting.
        ManualClock clock;
        order.loadTicket(ticket);
        QVERIFY(order.state().loadingTicket);
        clock.advance(CurrentOrderController::kLoadDelay);
        // A failed QVERIFY leaves this helper and not the test that called it, so the test would
        // go on with a ticket that is not loaded.
        QVERIFY(!order.state().loadingTicket);
    }

private Q_SLOTS:
    // Built once for the class. Tests take their own controller from it, so no lines pass from one
    // test to the next.
    void initTestCase() { m_fixture = std::make_unique<SaleFixture>(); }

    void addItem_data()
    {
        QTest::addColumn<QList<OrderItem>>("added");
        // The lines expected at the end, in order. This list and the comments beside it also fix
        // how many lines there are.
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::addColumn<QStringList>("comments");

        const OrderItem guacamole = plain();
        const OrderItem note = guacamole.withComments(QStringLiteral("Sin cebolla"));
        const OrderItem both = tacos({group(2, "Salsas", {kHabanero}), group(3, "Extras", {kCheese})});
        const OrderItem bothSwapped = tacos({group(3, "Extras", {kCheese}), group(2, "Salsas", {kHabanero})});
        QTest::newRow("a tap three times") << QList<OrderItem>{guacamole, guacamole, guacamole}
                                           << QList<qint64>{3} << QStringList{""};
        // A merge adds the whole incoming quantity, 2 + 4 = 6, and does not count as a single tap.
        QTest::newRow("a line of 4 onto a line of 2") << QList<OrderItem>{guacamole.withQuantity(2), guacamole.withQuantity(4)}
                                                      << QList<qint64>{6} << QStringList{""};
        // The third line joins the first one although another stands between them, so merging
        // looks beyond the last line. The first line keeps its place: 2, then 1.
        QTest::newRow("another comment stays apart") << QList<OrderItem>{guacamole, note, guacamole}
                                                     << QList<qint64>{2, 1} << QStringList{"", "Sin cebolla"};
        QTest::newRow("the same comment merges") << QList<OrderItem>{note, note} << QList<qint64>{2}
                                                 << QStringList{"Sin cebolla"};
        // This row and the next try both directions. A comparison that just looked for one line's
        // options in the other would keep one pair apart and wrongly merge the other.
        QTest::newRow("an extra option stays apart") << QList<OrderItem>{tacos({}), tacos({group(3, "Extras", {kCheese})})}
                                                     << QList<qint64>{1, 1} << QStringList{"", ""};
        QTest::newRow("an option less stays apart") << QList<OrderItem>{tacos({group(3, "Extras", {kCheese})}), tacos({})}
                                                    << QList<qint64>{1, 1} << QStringList{"", ""};
        // The groups and their options are the same and only the order of choosing differs, which
        // must not split the line.
        QTest::newRow("groups in another order merge") << QList<OrderItem>{both, bothSwapped} << QList<qint64>{2}
                                                       << QStringList{""};
        QTest::newRow("another variant stays apart")
            << QList<OrderItem>{horchata(5, "Litro", 55), horchata(4, "Medio litro", 35), horchata(5, "Litro", 55)}
            << QList<qint64>{2, 1} << QStringList{"", ""};
        // The two weighings are equal in every field and still stay apart, so sameness alone is
        // not enough for a merge: lines sold by weight are left out of it.
        QTest::newRow("weighings never merge") << QList<OrderItem>{carnitas(0.5), carnitas(0.5)}
                                               << QList<qint64>{1, 1} << QStringList{"", ""};
    }

    void addItem()
    {
        QFETCH(QList<OrderItem>, added);
        QFETCH(QList<qint64>, quantities);
        QFETCH(QStringList, comments);
        auto order = m_fixture->orderController();
        for (const OrderItem& line : added)
            order->addItem(line);
        QList<qint64> gotQuantities;
        QStringList gotComments;
        for (const OrderItem& line : order->state().items) {
            gotQuantities.append(line.quantity);
            gotComments.append(line.comments);
        }
        QCOMPARE(gotQuantities, quantities);
        QCOMPARE(gotComments, comments);
        QCOMPARE(order->state().addStatus, AddProductStatus::added);
    }

    void addItemPassesThroughAdding()
    {
        auto order = m_fixture->orderController();
        QList<AddProductStatus> seen;
        // The state is read inside the slot, while each signal is being sent. Looking after
        // addItem returns would show the final status alone and miss the step before it.
        connect(order.get(), &ControllerBase::stateChanged, this, [&] { seen.append(order->state().addStatus); });
        order->addItem(plain());
        QCOMPARE(seen, (QList<AddProductStatus>{AddProductStatus::adding, AddProductStatus::added}));
    }

    void aSentLineNeverMerges()
    {
        auto order = m_fixture->orderController();
        load(*order, ticketWithLines({2}));
        const OrderItem sent = order->state().items.first();
        QVERIFY(sent.isReadOnly);
        // The copy differs from the sent line in isReadOnly and nothing else, so that flag must be
        // the reason why the two stay apart.
        OrderItem twin = sent;
        twin.isReadOnly = false;
        order->addItem(twin);
        QCOMPARE(order->state().items.size(), 2);
        QCOMPARE(order->state().items.first().quantity, 2);
        QVERIFY(!order->state().items.last().isReadOnly);
    }

    // What a line shows: a weighed line its amount (its price and options)
    // and the weight it is for, never a price rebuilt from the weight.
    void lineTexts_data()
    {
        QTest::addColumn<OrderItem>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        // The option counts for each unit: (22 + 12) x 3 = 102. The quantity text stays empty on a
        // line that has not been sent.
        QTest::newRow("units with an option") << tacos({group(3, "Extras", {kCheese})}).withQuantity(3) << "$102.0" << "";
        // The amount is 380 x 0.75 = 285, and the weight is filled up to three decimals.
        QTest::newRow("a weighing") << carnitas(0.75) << "$285.0 x 0.750" << "";
        // The cheese is added once and not by weight: 126.54 + 12 = 138.54. Taken by weight it
        // would give 130.54.
        QTest::newRow("a weighing with an option")
            << carnitas(0.333).withModifiersSelected({group(3, "Extras", {kCheese})}) << "$138.54 x 0.333" << "";
        // Once the line is sent, the weight moves out of the amount and into the quantity text,
        // where it is not filled up: 0.75 and not 0.750.
        OrderItem sent = carnitas(0.75);
        sent.isReadOnly = true;
        QTest::newRow("a sent weighing") << sent << "$285.0" << "0.75";
    }

    void lineTexts()
    {
        QFETCH(OrderItem, line);
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        const OrderLineTexts texts = OrderLineTexts::of(line);
        QCOMPARE(texts.amount, amount);
        QCOMPARE(texts.quantity, quantity);
    }

    void noLineGoesAboveTheMostUnits_data()
    {
        QTest::addColumn<qint64>("held");
        QTest::addColumn<QString>("action"); // "tap" on the plus, or "add" a line of `added` units
        QTest::addColumn<qint64>("added");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<int>("refusals");
        // A line holds 999 units at most. The rows approach that number and go past it by both
        // routes, the plus button and a merge.
        QTest::newRow("a tap up to the most") << qint64(998) << "tap" << qint64(1) << qint64(999) << 0;
        QTest::newRow("a tap at the most") << qint64(999) << "tap" << qint64(1) << qint64(999) << 1;
        QTest::newRow("a merge up to the most") << qint64(995) << "add" << qint64(4) << qint64(999) << 0;
        // A merge goes in whole or not at all: 995 + 5 would be 1000, so the line stays at 995 and
        // is not filled up to 999.
        QTest::newRow("a merge past the most") << qint64(995) << "add" << qint64(5) << qint64(995) << 1;
        QTest::newRow("one more unit past the most") << qint64(999) << "add" << qint64(1) << qint64(999) << 1;
    }

    void noLineGoesAboveTheMostUnits()
    {
        QFETCH(qint64, held);
        QFETCH(QString, action);
        QFETCH(qint64, added);
        QFETCH(qint64, after);
        QFETCH(int, refusals);
        auto order = m_fixture->orderController();
        order->addItem(plain().withQuantity(held));
        // Set up after the first line is in, so it counts the refusals of the action alone.
        QSignalSpy refused(order.get(), &CurrentOrderController::quantityLimitReached);
        if (action == QLatin1String("tap"))
            order->incrementItem(order->state().items.first());
        else
            order->addItem(plain().withQuantity(added));
        // The units refused must not turn up as a second line either.
        QCOMPARE(order->state().items.size(), 1);
        QCOMPARE(order->state().items.first().quantity, after);
        QCOMPARE(refused.size(), refusals);
        // A refusal also ends in the added status, so the order is not left in the middle of
        // adding.
        QCOMPARE(order->state().addStatus, AddProductStatus::added);
    }

    void incrementTakesTheTappedLine()
    {
        auto order = m_fixture->orderController();
        const OrderItem note = plain().withComments(QStringLiteral("Sin cebolla"));
        order->addItem(plain());
        order->addItem(note);
        // The line is passed as it was built and not as read from the order, so it has to be found
        // by its content. The comment is what tells it from the other guacamole.
        order->incrementItem(note);
        QCOMPARE(order->state().items.at(0), plain());
        QCOMPARE(order->state().items.at(1), note.withQuantity(2));
        QCOMPARE(order->state().saveStatus, SendFormStatus::invalid);
    }

    void decrementItem_data()
    {
        QTest::addColumn<QList<qint64>>("quantities"); // the order's lines, all of one article
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QList<qint64>>("left");
        QTest::newRow("a unit less") << QList<qint64>{3} << 0 << QList<qint64>{2};
        // A line that loses its last unit is removed and not kept at 0, which leaves the line of 2
        // alone.
        QTest::newRow("the last unit of one of two lines") << QList<qint64>{1, 2} << 0 << QList<qint64>{2};
        QTest::newRow("the last unit of the only line") << QList<qint64>{1} << 0 << QList<qint64>{};
    }

    void decrementItem()
    {
        QFETCH(QList<qint64>, quantities);
        QFETCH(int, tapped);
        QFETCH(QList<qint64>, left);
        auto order = m_fixture->orderController();
        order->setOrderType(QStringLiteral("Para llevar"));
        order->setCustomer(Customer{.id = 3, .name = QStringLiteral("Rosa")});
        order->setTicketName(QStringLiteral("Mesa 9"));
        // The index goes into the comment to keep the lines from merging: {1, 2} has to stay two
        // lines and not become one of 3.
        for (qsizetype i = 0; i < quantities.size(); ++i)
            order->addItem(plain().withComments(QString::number(i)).withQuantity(quantities.at(i)));
        order->decrementItem(order->state().items.at(tapped));

        QList<qint64> got;
        for (const OrderItem& line : order->state().items)
            got.append(line.quantity);
        QCOMPARE(got, left);
        QCOMPARE(order->state().saveStatus, SendFormStatus::invalid);
        QCOMPARE(order->state().orderTypeInput.value(), QStringLiteral("Para llevar"));
        // Only the end of a new order clears its customer and name.
        const bool cleared = left.isEmpty();
        QCOMPARE(order->state().customer.isEmpty(), cleared);
        // setTicketName has already touched this input, so being pristine again means that it was
        // reset.
        QCOMPARE(order->state().nameInput.isPristine(), cleared);
    }

    void decrementingTheLastLineOfALoadedTicketKeepsTheTicket()
    {
        auto order = m_fixture->orderController();
        const Ticket ticket = ticketWithLines({1});
        load(*order, ticket);
        // The line has one unit, so this step removes it. On a new order the same step would also
        // clear the customer and the name, but a loaded ticket keeps them.
        order->decrementItem(order->state().items.first());
        QVERIFY(order->state().items.isEmpty());
        QCOMPARE(order->state().ticket, ticket);
        QCOMPARE(order->state().customer, ticket.customer);
        QCOMPARE(order->state().nameInput.value(), ticket.name);
    }

    void removeItemOfTheOnlyLineKeepsTicketAndCustomer()
    {
        auto order = m_fixture->orderController();
        const Ticket ticket = ticketWithLines({3});
        load(*order, ticket);
        // Takes the line away with its three units at once, where decrementItem would take one.
        order->removeItem(order->state().items.first());
        QVERIFY(order->state().items.isEmpty());
        QCOMPARE(order->state().ticket, ticket);
        QCOMPARE(order->state().customer, ticket.customer);
        QCOMPARE(order->state().saveStatus, SendFormStatus::invalid);
    }

    void replaceItemKeepsTheSaveStatus()
    {
        auto order = m_fixture->orderController();
        order->addItem(plain());
        order->addItem(carnitas(0.5));
        order->setTicketName(QStringLiteral("Mesa 9"));
        // Brings the status to validate first. Adding, stepping or removing lines ends in invalid,
        // so a replacement that went the same way would show up below.
        order->validateTicketForm();
        QCOMPARE(order->state().saveStatus, SendFormStatus::validate);
        // The place decides and not a match of content: index 1 is the weighing, which goes from
        // 0.5 to 0.8.
        order->replaceItem(carnitas(0.8), 1);
        QCOMPARE(order->state().items.at(1), carnitas(0.8));
        QCOMPARE(order->state().saveStatus, SendFormStatus::validate);
        // A place the order does not have changes nothing.
        QSignalSpy spy(order.get(), &ControllerBase::stateChanged);
        // With two lines in the order, 2 is just past the end and -1 lies before the start.
        order->replaceItem(plain(), 2);
        order->replaceItem(plain(), -1);
        QCOMPARE(spy.count(), 0);
    }

    void clearOrderKeepsTheOrderType()
    {
        auto order = m_fixture->orderController();
        // The ticket brings the order type that must outlive the clearing. The line added next
        // puts a new line beside the sent ones, so both kinds have to go.
        load(*order, ticketWithLines({1, 2}));
        order->addItem(plain());
        order->clearOrder();
        const CurrentOrderState& s = order->state();
        QVERIFY(s.items.isEmpty());
        QVERIFY(!s.hasTicket());
        QVERIFY(s.customer.isEmpty());
        QVERIFY(s.nameInput.isPristine() && s.nameInput.value().isEmpty());
        QVERIFY(s.commentsInput.isPristine() && s.commentsInput.value().isEmpty());
        QCOMPARE(s.orderTypeInput.value(), QStringLiteral("Comer aquí"));
        QCOMPARE(s.addStatus, AddProductStatus::added);
        QCOMPARE(s.updatedAfter, TicketUpdatedAfter::saveChanges);
    }

    void aTicketStillLoadingDoesNotLandInANewOrder()
    {
        // load() is not used here because the order has to be cleared between the start of the
        // load and the end of its pause.
        ManualClock clock;
        auto order = m_fixture->orderController();
        order->loadTicket(ticketWithLines({1}));
        order->clearOrder();
        // The pause ends after the clearing. A load still waiting at this point would put its
        // ticket and line into the new order.
        clock.advance(CurrentOrderController::kLoadDelay);
        QVERIFY(!order->state().hasTicket());
        QVERIFY(order->state().items.isEmpty());
        QVERIFY(!order->state().loadingTicket);
    }
};

QTEST_MAIN(TestOrderLines)
#include "test_order_lines.moc"

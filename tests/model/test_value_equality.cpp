/*
 * Pins down which fields of the model types take part in operator== and which values count as
 * empty. The data function builds base values, derives a changed copy for each row and compares
 * the two at once, in both directions, so a row carries only three booleans. The test function
 * then checks both results against the expected one. A separate slot covers isEmpty() on blank,
 * default and partly filled values.
 */
#include "model/cash/cash_flow.h"
#include "model/cash/payment.h"
#include "model/cash/shift.h"
#include "model/catalog/article.h"
#include "model/catalog/catalog_page.h"
#include "model/catalog/payment_method.h"
#include "model/printing/printer.h"
#include "model/staff/restaurant.h"
#include "model/staff/tpv.h"
#include "model/tickets/order_item.h"
#include "model/tickets/receipt.h"
#include "model/tickets/ticket.h"
#include "support/sample_lines.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// One row: `changed` is `base` with one field changed; `equal` says whether
// the two must still compare equal.
template <class T, class Change>
void pair(const char* name, const T& base, Change change, bool equal)
{
    // The change is made on a copy, so one base can serve many rows.
    T changed = base;
    change(changed);
    // Comparing here, not in the test function, lets model types of every kind share one table of
    // bool columns. Both operand orders are stored to catch an operator== that is not symmetric.
    // The order of the streamed values must match the addColumn calls.
    QTest::newRow(name) << (base == changed) << (changed == base) << equal;
}

Ticket sampleTicket()
{
    // Holds exactly one item, which the quantity row relies on when it writes to items[0].
    Ticket t;
    t.id = 3;
    t.folio = 7;
    t.name = QStringLiteral("Mesa 4");
    t.employee = EmployeeRef{2, "Ana"};
    t.items = {TicketItem{11, 3, {}, "Café", "", 20, 20, 0, 1, 1, "UNIT", 8, "", 1}};
    return t;
}

} // namespace

class TestValueEquality : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds this by its _data suffix, runs it first, then calls comparesTheListedFields
    // once for each row.
    void comparesTheListedFields_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<bool>("equal");

        const Ticket t = sampleTicket();
        pair("ticket: folio only", t, [](Ticket& x) { x.folio = 99; }, true);
        pair("ticket: tpvId only", t, [](Ticket& x) { x.tpvId = 4; }, true);
        pair("ticket: name", t, [](Ticket& x) { x.name = "Mesa 5"; }, false);
        pair("ticket: folio3", t, [](Ticket& x) { x.folio3 = 1; }, false);
        // Assigns a newly built employee with the same id and name, so the row passes only if
        // employees are compared by content.
        pair("ticket: employee by value", t, [](Ticket& x) { x.employee = EmployeeRef{2, "Ana"}; }, true);
        pair("ticket: employee name", t, [](Ticket& x) { x.employee.name = "Eva"; }, false);
        pair("ticket: one line's quantity", t, [](Ticket& x) { x.items[0].quantity = 2; }, false);
        pair("ticket: status", t, [](Ticket& x) { x.status = TicketStatus::INPROGRESS; }, false);

        const OrderItem o = SampleLines::unitLine(5, QStringLiteral("Café"), 20, 1, Category{8, "Bebidas", ""});
        pair("line: sent flag only", o, [](OrderItem& x) { x.isReadOnly = true; }, true);
        // The base line has category 8, so clearing it is a real change that equality must ignore.
        pair("line: category only", o, [](OrderItem& x) { x.category = Category{}; }, true);
        // The lists of variants and modifiers on offer are ignored, while the chosen ones, tested
        // below, count.
        pair("line: variant list only", o, [](OrderItem& x) { x.variants = {Variant{1}}; }, true);
        pair("line: modifier list only", o, [](OrderItem& x) { x.articleModifiers = {Modifier{1}}; }, true);
        pair("line: chosen variant", o, [](OrderItem& x) { x.variantSelected = Variant{1}; }, false);
        pair("line: chosen modifiers", o, [](OrderItem& x) { x.modifiersSelected = {Modifier{1}}; }, false);
        pair("line: quantity", o, [](OrderItem& x) { x.quantity = 2; }, false);
        // The row needs unitLine to supply a weight; without one, reset() would change nothing and
        // the two would compare equal.
        pair("line: absent weight", o, [](OrderItem& x) { x.weight.reset(); }, false);
        pair("line: canceled", o, [](OrderItem& x) { x.isCanceled = true; }, false);

        const Article a = Article{1, "Café"};
        pair("article: quantity only", a, [](Article& x) { x.quantity = 9; }, true);
        pair("article: weight", a, [](Article& x) { x.weight = 1; }, false);
        pair("article: category color", a, [](Article& x) { x.category.color = "#fff"; }, false);

        Restaurant r;
        r.name = QStringLiteral("La Fonda");
        pair("restaurant: city only", r, [](Restaurant& x) { x.city = "Puebla"; }, true);
        pair("restaurant: logo", r, [](Restaurant& x) { x.imageBlack = QByteArray("x"); }, false);
        pair("restaurant: tip", r, [](Restaurant& x) { x.suggestedTip = 15; }, false);

        const Payment p{1, 3, 50, 50, "Efectivo", false, false, std::nullopt};
        pair("payment: ticket id only", p, [](Payment& x) { x.ticketId = 4; }, true);
        // QString() is empty but still gives the optional a value, which must differ from having
        // no email at all.
        pair("payment: email", p, [](Payment& x) { x.email = QString(); }, false);
        pair("payment: paid", p, [](Payment& x) { x.isPaid = true; }, false);

        const Receipt rc = Receipt{3, 12};
        pair("receipt: folio", rc, [](Receipt& x) { x.folio = 13; }, false);
        pair("receipt: tpvId", rc, [](Receipt& x) { x.tpvId = 4; }, false);
        pair("receipt: payment by value", rc, [](Receipt& x) { x.payments = {ReceiptPayment{}}; }, false);

        const Shift s = Shift::blank();
        pair("shift: absent end amount", s, [](Shift& x) { x.endAmount.reset(); }, false);
        pair("shift: nested employee permission", s, [](Shift& x) { x.employee.acceptPayments = true; }, false);

        const CatalogPage page{1, "Bebidas", {CatalogPageCell::blank().withArticle(a)}};
        // Same rule as for a lone article: quantity stays ignored when the comparison reaches the
        // article through a page and its cell. The arrow access needs the article that withArticle
        // put there.
        pair("page: a cell's article quantity only", page, [](CatalogPage& x) { x.cells[0].article->quantity = 4; },
             true);
        pair("page: a cell's position", page, [](CatalogPage& x) { x.cells[0].position = 4; }, false);

        // Times: the instant and whether it is in UTC count, the zone of a
        // time that is not in UTC does not.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1709316300000, Qt::UTC);
        // The next four values are the same instant as utc in other representations, so rows using
        // them test only how the time is expressed.
        const QDateTime local = utc.toLocalTime();
        // Qt turns an offset of zero into plain UTC, hence the expected equality with utc.
        const QDateTime offsetZero = utc.toOffsetFromUtc(0);
        // The offset is in seconds: 7200 is two hours.
        const QDateTime plusTwo = utc.toOffsetFromUtc(7200);
        const QDateTime utcZone = utc.toTimeZone(QTimeZone::utc());
        Ticket tt = t;
        tt.closedAt = utc;
        pair("ticket: closing time moved to local", tt, [&](Ticket& x) { x.closedAt = local; }, false);
        pair("ticket: closing time at offset zero", tt, [&](Ticket& x) { x.closedAt = offsetZero; }, true);
        pair("ticket: closing time in the UTC zone", tt, [&](Ticket& x) { x.closedAt = utcZone; }, true);
        pair("ticket: closing time a millisecond later", tt, [&](Ticket& x) { x.closedAt = utc.addMSecs(1); }, false);
        // closedAt stays set to utc on both sides of the next rows, so only createdAt can make
        // them differ.
        tt.createdAt = local;
        // Local time and a fixed offset are both non-UTC, so they match at the same instant
        // whatever zone the machine uses.
        pair("ticket: creation time at another offset", tt, [&](Ticket& x) { x.createdAt = plusTwo; }, true);
        pair("ticket: creation time in UTC", tt, [&](Ticket& x) { x.createdAt = utc; }, false);
        Receipt rt = rc;
        rt.closedAt = utc;
        pair("receipt: closing time moved to local", rt, [&](Receipt& x) { x.closedAt = local; }, false);
        Shift st = s;
        st.startTime = utc;
        pair("shift: start time moved to local", st, [&](Shift& x) { x.startTime = local; }, false);
        pair("shift: start time at offset zero", st, [&](Shift& x) { x.startTime = offsetZero; }, true);
        CashFlow ct;
        ct.createdAt = local;
        pair("cash flow: creation time moved to UTC", ct, [&](CashFlow& x) { x.createdAt = utc; }, false);
        pair("cash flow: creation time at another offset", ct, [&](CashFlow& x) { x.createdAt = plusTwo; }, true);

        const Printer pr = Printer::blank();
        pair("printer: group categories", pr, [](Printer& x) { x.printingGroups = {PrintingGroup{1, "B", {Category{2}}}}; },
             false);
    }

    void comparesTheListedFields()
    {
        QFETCH(bool, forward);
        QFETCH(bool, backward);
        QFETCH(bool, equal);
        // QCOMPARE leaves the function on failure, so the backward result is checked only once the
        // forward one has passed.
        QCOMPARE(forward, equal);
        QCOMPARE(backward, equal);
    }

    void blankValuesAreEmpty()
    {
        QVERIFY(Ticket::blank().isEmpty());
        QVERIFY(Ticket().withNameAndComments("", "").isEmpty());
        QVERIFY(!sampleTicket().isEmpty());
        QVERIFY(PaymentMethod::blank().isEmpty());
        // An id of 0 does not make the value empty when a name is set. The inner parentheses keep
        // the comma in the braces from splitting the macro argument.
        QVERIFY(!(PaymentMethod{0, "Efectivo"}).isEmpty());
        QVERIFY(Category::blank().isEmpty());
        QVERIFY(Restaurant::blank().isEmpty());
        // The blank restaurant suggests a tip of 10, not 0, so a tip of 15 alone makes the next
        // one non-empty.
        QCOMPARE(Restaurant::blank().suggestedTip, 10);
        QVERIFY(!([] { Restaurant r; r.suggestedTip = 15; return r; }()).isEmpty());
        QVERIFY(Tpv::blank().isEmpty());
        QVERIFY(!(Tpv{0, {}, 0, false, 0}).isEmpty()); // a shift id of 0 is still a value
        QVERIFY(Employee::blank().isEmpty());
        QVERIFY(Customer::blank().isEmpty());
        QVERIFY(EmployeeRef::blank().isEmpty());
        QVERIFY(ShiftClosingAmount::blank().isEmpty());
        QVERIFY(ShiftPaymentTotal::blank().isEmpty());
        QVERIFY(PrinterConnectionData::blank().isEmpty());
        QVERIFY(CatalogPageCell::blank().isEmpty());
        QVERIFY(Variant::blank().isEmpty());
        QVERIFY(!Variant{}.isEmpty()); // no price is not the empty variant's price 0
        // A cell that holds a category is not empty, even when that category is only
        // default-constructed.
        QVERIFY(!CatalogPageCell::blank().withCategory(Category{}).isEmpty());
    }
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestValueEquality)
#include "test_value_equality.moc"

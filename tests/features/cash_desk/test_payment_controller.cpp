/*
 * Takes the payment controller from splitting a bill into rows up to closing its ticket on the
 * simulator. Opening a bill, splitting and deleting rows each wait out a pause, so a test starts
 * the operation, advances the manual clock and lets the event loop run until isBusy clears.
 * Amounts are shared in whole cents among the rows still free, while paid rows stay fixed. payBill
 * sends a close only when the paid rows cover the total, and its failures leave the rows ready for
 * another try or for keeping the sale unclosed.
 */
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "core/money/order_line_amount.h"
#include "support/manual_clock.h"
#include "support/sale_fixture.h"

#include <QTest>

namespace {

constexpr qint64 kTpv = 3;

// A payment controller over the simulator, as the registry builds it.
struct Bill {
    // Members are built in this order and destroyed in reverse. The clock must exist before the
    // controller's first pause, and the repository below takes its api and store from f.
    ManualClock clock;
    SaleFixture f;
    std::shared_ptr<PaymentRepository> repository = std::make_shared<PaymentRepositoryImpl>(
        std::make_shared<PaymentRemoteDataSourceImpl>(f.sim.api()), std::make_shared<PaymentLocalDataSourceImpl>(f.store));
    // The four use cases share one repository, so closing, retrying and keeping a sale work on the
    // same data.
    PaymentController c{CloseTicket(repository), CreateAndCloseTicket(repository), KeepUnclosedSale(repository),
                        GetUnclosedSales(repository)};

    Bill() = default;
    // Ticket id 0 stands for a sale that has no ticket yet.
    explicit Bill(double total) { start(0, BillInfo{}, total); }

    void start(qint64 ticketId, const BillInfo& order, double total)
    {
        c.initPayment(ticketId, order, total);
        pause();
    }

    // The pause's end resumes the operation on the next turn of the loop.
    void pause()
    {
        clock.advance(PaymentController::kRowsPause);
        QTRY_VERIFY(!c.state().isBusy);
    }
    // Each split finishes its pause before the next one starts, so n splits ask for n + 1 rows;
    // fewer remain when there are not enough cents to go round.
    void split(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QCoro::Task<void> splitting = c.splitPayment();
            pause();
        }
    }
    void removeLast()
    {
        QCoro::Task<void> removing = c.removePaymentRow();
        pause();
    }
    const QList<Payment>& rows() const { return c.state().payments; }
    QList<double> amounts() const
    {
        QList<double> out;
        for (const Payment& row : rows())
            out << row.amount;
        return out;
    }
    // The row is looked up by position at the time of the call, so indexes refer to the current
    // list. Methods other than Efectivo all get id 2.
    void pay(qsizetype at, const QString& method = QStringLiteral("Efectivo"), std::optional<double> cash = {})
    {
        c.markPaymentPaid(rows().at(at), cash, QString(), PaymentMethod{method == QStringLiteral("Efectivo") ? 1 : 2, method});
    }
    void payAll()
    {
        // The size is read again on each pass because paying a row can append another for what is
        // still owed, and that one has to be paid too.
        for (qsizetype i = 0; i < rows().size(); ++i) {
            if (!rows().at(i).isPaid)
                pay(i);
        }
    }
};

using Amounts = QList<double>;

// The total is worked out after the extra line is added, so the amount to pay matches the order
// that will be closed.
BillInfo gomezOrder(SaleFixture& f, double* total)
{
    BillInfo order = billOf(f.openTicket(QStringLiteral("Sr. Gómez")));
    order.items.append(orderLine(f.seedArticle(1)));
    *total = money::fromCents(order_amounts::orderTotalCents(order.items));
    return order;
}

} // namespace

class TestPaymentController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTotalStartsAsOneCashRow()
    {
        // The total is rounded to the cent on entry, 150.456 to 150.46, and the row, the total and
        // the remainder all use the rounded figure.
        Bill b(150.456);
        QCOMPARE(b.c.state().total, 150.46);
        QCOMPARE(b.c.state().remaining, 150.46);
        QCOMPARE(b.rows().size(), 1);
        QCOMPARE(b.rows().first().id, 1);
        QCOMPARE(b.rows().first().amount, 150.46);
        QCOMPARE(b.rows().first().paymentMethod, QStringLiteral("Efectivo"));
        QVERIFY(!b.c.state().isBusy);
    }

    void splitsShareTheTotalToTheCent_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("splits");
        QTest::addColumn<Amounts>("expected");
        QTest::newRow("100 in 2") << 100.0 << 1 << Amounts{50, 50};
        // 10000 cents in 3 is 3333 each with 1 left over, and leftover cents go to the first rows
        // one by one.
        QTest::newRow("100 in 3") << 100.0 << 2 << Amounts{33.34, 33.33, 33.33};
        QTest::newRow("100 in 4") << 100.0 << 3 << Amounts{25, 25, 25, 25};
        QTest::newRow("100 in 5") << 100.0 << 4 << Amounts{20, 20, 20, 20, 20};
        QTest::newRow("10.01 in 3") << 10.01 << 2 << Amounts{3.34, 3.34, 3.33};
        // Five cents cannot fill six rows: the sixth would be zero, so it is left out and five
        // rows of one cent remain.
        QTest::newRow("0.05 in 6") << 0.05 << 5 << Amounts{0.01, 0.01, 0.01, 0.01, 0.01};
        // 8570 cents in 7 is 1224 each with 2 left over, so the first two rows get 12.25.
        QTest::newRow("85.7 in 7") << 85.7 << 6 << Amounts{12.25, 12.25, 12.24, 12.24, 12.24, 12.24, 12.24};
    }

    void splitsShareTheTotalToTheCent()
    {
        QFETCH(double, total);
        QFETCH(int, splits);
        QFETCH(Amounts, expected);
        Bill b(total);
        b.split(splits);
        QCOMPARE(b.amounts(), expected);
        // Added up in cents, since a sum of doubles could miss the total by a rounding error.
        money::Cents sum = 0;
        for (const double amount : b.amounts())
            sum += money::toCents(amount);
        QCOMPARE(sum, money::toCents(total));
        for (qsizetype i = 0; i < b.rows().size(); ++i)
            QCOMPARE(b.rows().at(i).id, i + 1);
    }

    void aSplitHidesTheRowsDuringItsPause()
    {
        Bill b(100);
        QCoro::Task<void> splitting = b.c.splitPayment();
        // The clock has not moved yet, so the split is held in its pause: busy is already set but
        // the list still has its one row.
        QVERIFY(b.c.state().isBusy);
        QCOMPARE(b.rows().size(), 1);
        b.pause();
        QVERIFY(!b.c.state().isBusy);
        QCOMPARE(b.rows().size(), 2);
    }

    void paidRowsKeepTheirAmountWhenSplittingAgain()
    {
        Bill b(100);
        b.split();
        b.c.editPaymentAmount(b.rows().at(0), 60);
        QCOMPARE(b.amounts(), (Amounts{60, 40}));
        // Paying fixes the first row at 60, so the next split shares out only the other 40, as 20
        // and 20.
        b.pay(0);
        QCOMPARE(b.c.state().remaining, 40.0);
        b.split();
        QCOMPARE(b.amounts(), (Amounts{60, 20, 20}));
        QVERIFY(b.rows().at(0).isPaid);
    }

    void payingEveryRowOfAThreeWaySplitCoversTheTotal()
    {
        Bill b(100);
        b.split(2);
        b.payAll();
        QCOMPARE(b.c.state().remaining, 0.0);
        QCOMPARE(b.rows().size(), 3);
        QVERIFY(b.c.state().coversTotal());
    }

    void editsShareWhatIsLeft_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<Amounts>("expected");
        QTest::newRow("40 of 100") << 40.0 << Amounts{40, 30, 30};
        // 99.50 leaves 0.50 for two rows, or 0.25 each. An edit drops rows that small, whereas a
        // split keeps rows of a single cent.
        QTest::newRow("tiny rows go") << 99.5 << Amounts{99.5};
        QTest::newRow("the whole bill") << 100.0 << Amounts{100};
        QTest::newRow("zero ignored") << 0.0 << Amounts{33.34, 33.33, 33.33};
        QTest::newRow("negative ignored") << -5.0 << Amounts{33.34, 33.33, 33.33};
        QTest::newRow("above the bill ignored") << 100.01 << Amounts{33.34, 33.33, 33.33};
    }

    void editsShareWhatIsLeft()
    {
        QFETCH(double, amount);
        QFETCH(Amounts, expected);
        Bill b(100);
        b.split(2);
        b.c.editPaymentAmount(b.rows().at(0), amount);
        QCOMPARE(b.amounts(), expected);
        // The remainder counts what is unpaid, not what the rows add up to: it is 100 even when
        // the edit leaves a single row of 99.50.
        QCOMPARE(b.c.state().remaining, 100.0);
    }

    void whatNoRowTakesComesBackAsARowOnceTheOthersArePaid()
    {
        Bill b(100);
        b.split(2);
        b.c.editPaymentAmount(b.rows().at(0), 99.5);
        b.pay(0);
        // 0.50 is still owed: it is charged, never closed unpaid.
        QCOMPARE(b.amounts(), (Amounts{99.5, 0.5}));
        QVERIFY(!b.rows().at(1).isPaid);
        QVERIFY(!b.c.state().coversTotal());
        b.pay(1);
        QVERIFY(b.c.state().coversTotal());
    }

    void editsCannotPushTheRowsAboveTheBill()
    {
        Bill b(100);
        b.split(2);
        // The edited row holds its 50 from here on and the others become 25 and 25. Setting the
        // second to 30 then moves only the third, to 20.
        b.c.editPaymentAmount(b.rows().at(0), 50);
        b.c.editPaymentAmount(b.rows().at(1), 30);
        QCOMPARE(b.amounts(), (Amounts{50, 30, 20}));
        QCOMPARE(b.c.maxAmountFor(b.rows().at(2)), 20.0);
        // The limit is the bill less the other rows that are held: 100 - 50 = 50 for the second
        // row, as the third is free and can shrink. The 60 tried next is above it and changes
        // nothing.
        QCOMPARE(b.c.maxAmountFor(b.rows().at(1)), 50.0);
        b.c.editPaymentAmount(b.rows().at(1), 60);
        QCOMPARE(b.amounts(), (Amounts{50, 30, 20}));
    }

    void theMinusButton_data()
    {
        QTest::addColumn<int>("splits");
        // The index of the row to pay before pressing minus, or -1 to pay none.
        QTest::addColumn<int>("paid");
        QTest::addColumn<Amounts>("expected");
        QTest::newRow("two unpaid") << 1 << -1 << Amounts{100};
        QTest::newRow("one row stays") << 0 << -1 << Amounts{100};
        // The last row is paid, so an unpaid one goes instead and its amount joins the other
        // unpaid row: 33.34 + 33.33 = 66.67.
        QTest::newRow("a paid last row stays") << 2 << 2 << Amounts{66.67, 33.33};
        // With the first row paid, removing the other would leave its 50 with no free row to take
        // it, so both stay.
        QTest::newRow("one unpaid left") << 1 << 0 << Amounts{50, 50};
    }

    void theMinusButton()
    {
        QFETCH(int, splits);
        QFETCH(int, paid);
        QFETCH(Amounts, expected);
        Bill b(100);
        b.split(splits);
        if (paid >= 0)
            b.pay(paid);
        b.removeLast();
        QCOMPARE(b.amounts(), expected);
        QVERIFY(!b.c.state().isBusy);
    }

    void aRowsOwnDeleteSharesItsAmountAmongTheFreeRows()
    {
        Bill b(90);
        b.split(2);
        QCoro::Task<void> removing = b.c.removePaymentRow(b.rows().at(1));
        b.pause();
        QCOMPARE(b.amounts(), (Amounts{45, 45}));
        // Deleting the middle row does not renumber the rest, so an id can differ from the row's
        // position plus one.
        QCOMPARE(b.rows().at(1).id, 3);
    }

    void aBillNotFullyPaidIsNeverClosed()
    {
        Bill b(100);
        b.split();
        b.pay(0);
        QCoro::Task<void> paying = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        // The refusal happens before payBill first waits, so the state can be read without running
        // the event loop.
        QCOMPARE(b.c.state().status, CompletePaymentStatus::failure);
        QCOMPARE(b.c.state().message, PaymentController::kNotCovered);
        QCOMPARE(b.f.closeRequests(), 0);
    }

    void anOpenTicketClosesOnceAndKeepsItsId()
    {
        Bill b;
        double total = 0;
        const BillInfo order = gomezOrder(b.f, &total);
        b.start(2, order, total);
        b.pay(0, QStringLiteral("Efectivo"), total + 10);
        QCoro::Task<void> first = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QCOMPARE(b.c.state().status, CompletePaymentStatus::loading);
        // The first call has already set loading, and that makes this one return without a second
        // request.
        QCoro::Task<void> second = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::success);
        QCOMPARE(b.c.state().ticketId, 2);
        QCOMPARE(b.c.state().closedSale.id, 2);
        QCOMPARE(b.f.closeRequests(), 1);
        // After success a further call sends nothing either, which keeps the count at one.
        QCoro::Task<void> third = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QCOMPARE(b.f.closeRequests(), 1);
        b.c.markSaleClosed();
        QCOMPARE(b.c.state().status, CompletePaymentStatus::saleClosed);
    }

    void aNewSaleTakesTheNewTicketsId()
    {
        Bill b;
        BillInfo order;
        order.deliveryMethod = QStringLiteral("Comer aquí");
        order.items = {orderLine(b.f.seedArticle(1))};
        const double total = money::fromCents(order_amounts::orderTotalCents(order.items));
        b.start(0, order, total);
        b.pay(0, QStringLiteral("Tarjeta"));
        QCoro::Task<void> paying = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::success);
        QVERIFY(b.c.state().ticketId > 3);
        // The id of the ticket just created replaces the 0 the sale began with, and matches the
        // closed sale's.
        QCOMPARE(b.c.state().ticketId, b.c.state().closedSale.id);
    }

    void aRefusedCloseCanBeRunAgain()
    {
        Bill b;
        double total = 0;
        const BillInfo order = gomezOrder(b.f, &total);
        b.start(2, order, total);
        b.split();
        b.payAll();
        // Copied before the attempt, to show that a refusal leaves amounts, methods and paid marks
        // as they were.
        const QList<Payment> rows = b.rows();
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "no"}}));
        QCoro::Task<void> first = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::failure);
        // The message is the controller's own text, not the "no" the server answered.
        QCOMPARE(b.c.state().message, QStringLiteral("Error al cerrar la cuenta"));
        QCOMPARE(b.rows(), rows);
        QVERIFY(!b.c.state().isClosed());
        b.f.sim.simulator().clearFaults();
        QCoro::Task<void> second = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::success);
        QVERIFY(b.c.state().message.isEmpty());
    }

    // The ticket the first attempt created is the one a retry closes.
    void aNewSaleClosedAgainClosesTheTicketItCreated()
    {
        Bill b;
        BillInfo order;
        order.deliveryMethod = QStringLiteral("Comer aquí");
        order.items = {orderLine(b.f.seedArticle(1))};
        b.start(0, order, money::fromCents(order_amounts::orderTotalCents(order.items)));
        b.pay(0, QStringLiteral("Tarjeta"));
        // Only the close fails. The POST that creates the ticket goes through, so the first
        // attempt stops halfway with a ticket already on the server.
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(500, {{"error", "caído"}}));
        QCoro::Task<void> first = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::failure);
        // The state still shows 0 after the failure, so the id of the created ticket must be
        // remembered outside it for the retry.
        QCOMPARE(b.c.state().ticketId, 0);
        b.f.sim.simulator().clearFaults();
        QCoro::Task<void> second = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::success);
        const QList<SimRequest> created = b.f.requestsTo(QStringLiteral("POST"), QStringLiteral("/tickets"));
        QCOMPARE(created.size(), 1);
        // One creation and two closes, both for the same ticket id, prove that the retry made no
        // second ticket.
        QCOMPARE(b.f.closeRequests(), 2);
        QCOMPARE(b.f.requestsTo(QStringLiteral("PUT"), QStringLiteral("/tickets/%1/close").arg(b.c.state().ticketId)).size(),
                 2);
    }

    void saleKeptUnclosedEndsTheSale()
    {
        Bill b;
        double total = 0;
        const BillInfo order = gomezOrder(b.f, &total);
        b.start(2, order, total);
        b.pay(0, QStringLiteral("Efectivo"), total);
        // Nothing failed yet: no way out to take.
        QCoro::Task<void> early = b.c.keepSaleUnclosed();
        QVERIFY(!b.c.state().saleKept);
        b.f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                     SimFault::answer(400, {{"error", "no"}}));
        QCoro::Task<void> paying = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QTRY_COMPARE(b.c.state().status, CompletePaymentStatus::failure);
        QCoro::Task<void> keeping = b.c.keepSaleUnclosed();
        QTRY_VERIFY(b.c.state().saleKept);
        // Keeping the sale does not change the status; saleKept alone marks the sale as ended.
        QCOMPARE(b.c.state().status, CompletePaymentStatus::failure);
        b.f.sim.simulator().clearFaults();
        // The fault is gone, so this close would succeed if it were sent. The kept sale stops it
        // first, and the count stays at the one failed request.
        QCoro::Task<void> after = b.c.payBill(SaleFixture::kEmployee, SaleFixture::kRestaurant, kTpv);
        QCOMPARE(b.c.state().status, CompletePaymentStatus::failure);
        QCOMPARE(b.f.closeRequests(), 1);
    }
};

// No widgets are needed, but the application object is: the QTRY macros depend on its event loop
// to resume the waiting operations.
QTEST_GUILESS_MAIN(TestPaymentController)
#include "test_payment_controller.moc"

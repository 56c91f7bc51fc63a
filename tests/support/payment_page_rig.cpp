/*
 * Drives the payment page as a user would: it opens an order through the router, clicks the real
 * buttons and types into the real fields. Waiting is split in two: the manual clock is advanced
 * past the page's timed pauses, then the event loop is polled until the state catches up. Open an
 * order before using the row helpers, since they read the state of the page currently shown.
 * Whatever the page returns is collected in `results`.
 */
#include "support/payment_page_rig.h"

#include "core/formats/money_format.h"
#include "core/money/order_line_amount.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/printing/presentation/printing_controller.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>

PaymentPageRig::PaymentPageRig(std::function<PaymentPageHooks()> hooks, QSize size)
{
    standInForSale();
    addPaymentRoutes(router(), registry, std::move(hooks));
    show(size);
}

PaymentPageRig::~PaymentPageRig() = default;

PaymentPageHooks PaymentPageRig::usualHooks()
{
    PaymentPageHooks h;
    h.prefs = [] {
        AppPrefs prefs;
        prefs.restaurant.id = SaleFixture::kRestaurant;
        prefs.tpv = Tpv{kTpv, QStringLiteral("Terraza"), SaleFixture::kRestaurant, true, 7};
        return prefs;
    };
    h.employee = &SaleFixture::waiter;
    return h;
}

// Reopens a ticket that already exists and adds one article line to it, so the order passed to the
// page differs from the stored one.
double PaymentPageRig::openGomez()
{
    const Ticket open = f.openTicket(QStringLiteral("Sr. Gómez"));
    BillInfo order = billOf(open);
    order.items.append(orderLine(f.seedArticle(1)));
    return this->open(open.id, order);
}

double PaymentPageRig::openNewSale()
{
    BillInfo order;
    order.deliveryMethod = QStringLiteral("Comer aquí");
    order.items = {orderLine(f.seedArticle(1)).withQuantity(2)};
    return open(0, order);
}

// Pushes the page with the total in the location and the order as its extra value, then returns
// once the payment rows are loaded. The returned total is computed in cents first, so it matches
// the order's lines to the cent.
double PaymentPageRig::open(qint64 ticketId, const BillInfo& order)
{
    const double total = money::fromCents(order_amounts::orderTotalCents(order.items));
    f.sim.simulator().clearRequests();
    router().push(AppRoutes::billPaymentLocation(shortestDecimalText(total), ticketId),
                        QVariant::fromValue(order), app.get(), [this](const QVariant& value) { results << value; });
    clock.advance(PaymentController::kRowsPause);
    // QTRY_VERIFY leaves its function with a bare return, which does not compile in one returning
    // a double; hence the lambda. On a timeout the test is marked failed but the total is still
    // returned.
    [&] { QTRY_VERIFY(page() && !state().isBusy && !state().payments.isEmpty()); }();
    return total;
}

BillPaymentPage* PaymentPageRig::page() const
{
    return qobject_cast<BillPaymentPage*>(router().currentPage());
}

const PaymentState& PaymentPageRig::state() const
{
    // Needs the payment page on top: page() is null when the router shows any other page.
    return page()->payment().state();
}

QWidget* PaymentPageRig::row(qint64 id) const
{
    return visible<QWidget>(QStringLiteral("paymentRow_%1").arg(id));
}

void PaymentPageRig::click(QAbstractButton* button)
{
    // A failed check returns from this helper only; the caller carries on with its next step.
    QVERIFY(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void PaymentPageRig::typeCash(qint64 rowId, const QString& text)
{
    auto* field = in<QLineEdit>(rowId, QStringLiteral("cashReceivedField"));
    QVERIFY(field);
    // Selecting everything and pressing Backspace empties the field through key events, so the
    // typed text replaces the old amount instead of joining it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void PaymentPageRig::chargeRow(qint64 rowId, bool charged)
{
    click(in<QPushButton>(rowId, QStringLiteral("chargeRowButton")));
    clock.advance(std::chrono::milliseconds(800));
    // Pass false when the charge is expected not to go through; the helper then returns without
    // waiting for the row to become paid.
    if (charged) {
        QTRY_VERIFY(std::any_of(state().payments.begin(), state().payments.end(),
                                [rowId](const Payment& p) { return p.id == rowId && p.isPaid; }));
    }
}

qsizetype PaymentPageRig::rowIndex(qint64 rowId) const
{
    for (qsizetype i = 0; i < state().payments.size(); ++i) {
        if (state().payments.at(i).id == rowId)
            return i;
    }
    return -1;
}

void PaymentPageRig::split()
{
    QPushButton* button = visible<QPushButton>(QStringLiteral("splitPaymentsButton"));
    // The first split and later additions use different buttons, so whichever is visible gets
    // clicked.
    if (!button)
        button = visible<QPushButton>(QStringLiteral("addRowButton"));
    // Counted before the click, as the wait below expects exactly one row more.
    const qsizetype rows = state().payments.size();
    click(button);
    clock.advance(PaymentController::kRowsPause);
    QTRY_COMPARE(state().payments.size(), rows + 1);
}

QString PaymentPageRig::banner() const
{
    TopBannerView* view = app->banners()->currentBanner();
    if (!view)
        return {};
    QStringList texts;
    for (QLabel* label : view->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(u' ');
}

void PaymentPageRig::closeAfterPrints(const PrintingController& printing)
{
    // Gives running print jobs up to 5 seconds before the application is destroyed. Running over
    // only logs a warning, and the application goes either way, so the router and page must not be
    // used afterwards.
    if (!QTest::qWaitFor([&printing] { return printing.activity().status != BlocDataStatus::loading; }, 5000))
        qWarning("Print jobs still running at the end of the test");
    app.reset();
}

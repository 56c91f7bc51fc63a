#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/page_result.h"
#include "ui/router/redirect_by_auth_status.h"
#include "core/state/controller.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

// Lets the enum travel in a QVariant, which the test columns and QFETCH need. The macro has to
// stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(AuthenticationStatus)

namespace {

// The message allows a state that differs from the last one while the status stays the same, which
// the session-change test uses.
struct StatusState {
    AuthenticationStatus status = AuthenticationStatus::verifying;
    QString message;
    bool operator==(const StatusState&) const = default;
};

// A stand-in for the session controller: publishes status changes.
class StatusController : public Controller<StatusState> {
public:
    // Publishes a whole new state: leaving the message out clears the previous one.
    void set(AuthenticationStatus status, QString message = {}) { emitState({status, std::move(message)}); }
};

// The text shows the concrete location and the object name the pattern that matched, so a test can
// tell which route built a page, as in "page:/login".
QWidget* labelPage(const RouteRequest& request)
{
    auto* page = new QLabel(request.location);
    page->setObjectName(QStringLiteral("page:") + request.pattern);
    return page;
}

// A root window holding the stack, the router and every route built as a label.
struct Fixture {
    // Must stay declared before the stack, whose initializer takes the window's address.
    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    StatusController auth;
    AppRouter* router = nullptr;

    explicit Fixture(AuthenticationStatus status)
    {
        // The status is in place before the router subscribes, so the starting status does not
        // count as a session change.
        auth.set(status);
        // The router receives a function instead of a value, so it reads the status of the moment
        // at every check.
        router = new AppRouter(stack, [this] { return auth.state().status; });
        router->refreshOn(&auth);
        // Registering a pattern again replaces its builder; several tests rely on this to swap one
        // label for a page of their own.
        for (const QString& route : AppRoutes::all())
            router->addRoute(route, labelPage);
    }
};

} // namespace

class TestAppRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirect_data()
    {
        QTest::addColumn<AuthenticationStatus>("status");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected"); // "" for no redirect
        using S = AuthenticationStatus;
        // A location that may stay is returned as itself, which is different from giving no
        // answer. While verifying, sale and login are confirmed like this, and the other locations
        // tried here get no answer.
        QTest::newRow("verifying sale stays") << S::verifying << "/" << "/";
        QTest::newRow("verifying login stays") << S::verifying << "/login" << "/login";
        QTest::newRow("verifying other no redirect") << S::verifying << "/tickets" << "";
        QTest::newRow("verifying unknown no redirect") << S::verifying << "/nowhere" << "";
        QTest::newRow("unauth login") << S::unauthenticated << "/login" << "/login";
        QTest::newRow("unauth app-prefs") << S::unauthenticated << "/app-prefs" << "/app-prefs";
        QTest::newRow("unauth sale") << S::unauthenticated << "/" << "/login";
        QTest::newRow("unauth get-data") << S::unauthenticated << "/get-data" << "/login";
        QTest::newRow("unauth unknown") << S::unauthenticated << "/nowhere" << "/login";
        QTest::newRow("auth login") << S::authenticated << "/login" << "/get-data";
        QTest::newRow("auth app-prefs") << S::authenticated << "/app-prefs" << "/get-data";
        QTest::newRow("auth get-data") << S::authenticated << "/get-data" << "/get-data";
        // The query is left out of the match, so this is treated as plain /login.
        QTest::newRow("auth login with query") << S::authenticated << "/login?from=x" << "/get-data";
        // Parameters follow the fixed text with no slash between, as in /numpadweight. A payment
        // location needs its "&", though the ticket after it may be left out.
        const char* stays[] = {"/pincode", "/", "/numpad", "/settings", "/settings/printers",
                               "/settings/kitchen_devices", "/receipts", "/tickets", "/split-ticket",
                               "/assign-ticket", "/support", "/print-failure", "/order-customer",
                               "/combine-ticket", "/shift", "/cashFlow", "/shiftClosed", "/numpadweight",
                               "/numpadprice", "/product-detailtrue", "/product-detailfalse",
                               "/bill-payment12.50&7", "/bill-payment12.50&", "/unclosed-sales"};
        for (const char* location : stays)
            QTest::addRow("auth %s stays", location) << S::authenticated << location << location;
        QTest::newRow("auth unknown") << S::authenticated << "/nowhere" << "/";
        // Without the "&" the payment pattern does not match, so this counts as an unknown
        // location and leads home.
        QTest::newRow("auth bill-payment without ticket part") << S::authenticated << "/bill-payment12.50" << "/";
        // A parameter does not reach across a slash: /numpadweight is a numpad location,
        // /numpad/price is not.
        QTest::newRow("auth nested under numpad") << S::authenticated << "/numpad/price" << "/";
        QTest::newRow("auth settings child unknown") << S::authenticated << "/settings/other" << "/";
    }
    void redirect()
    {
        QFETCH(AuthenticationStatus, status);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QCOMPARE(redirectByAuthStatus(status, location).value_or(QString()), expected);
    }

    void pathParameters_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // The parameter is whatever follows the fixed text: /numpadweight gives "weight" for type.
        // The next row shows that a bare /numpad still matches, with nothing in the parameter.
        QTest::newRow("numpad weight") << AppRoutes::numpad << "/numpadweight" << "type" << "weight";
        QTest::newRow("numpad alone") << AppRoutes::numpad << "/numpad" << "type" << "";
        QTest::newRow("detail true") << AppRoutes::productDetail << "/product-detailtrue" << "isToEdit" << "true";
        QTest::newRow("bill total") << AppRoutes::billPayment << "/bill-payment12.50&7" << "total" << "12.50";
        QTest::newRow("bill ticket") << AppRoutes::billPayment << "/bill-payment12.50&7" << "ticketId" << "7";
    }
    void pathParameters()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const auto params = RoutePattern(pattern).match(path);
        // Leaves the test when the path does not match, before the result is dereferenced.
        QVERIFY(params.has_value());
        QCOMPARE(params->value(name), value);
    }

    void billPaymentParametersAreRead()
    {
        Fixture f(AuthenticationStatus::authenticated);
        std::optional<double> total;
        std::optional<qint64> ticketId;
        // Takes the place of the fixture's label for this route. The builder runs inside go(), so
        // both variables are filled when go() returns.
        f.router->addRoute(AppRoutes::billPayment, [&](const RouteRequest& r) -> QWidget* {
            total = r.decimalParam(QStringLiteral("total"));
            ticketId = r.integerParam(QStringLiteral("ticketId"), 0);
            return new QLabel;
        });
        f.router->go(AppRoutes::billPaymentLocation(QStringLiteral("12.50"), 7));
        QCOMPARE(total, std::optional<double>(12.5));
        QCOMPARE(ticketId, std::optional<qint64>(7));
        // Nothing follows the "&", so integerParam() falls back to the 0 passed to it above.
        f.router->go(QStringLiteral("/bill-payment3&"));
        QCOMPARE(ticketId, std::optional<qint64>(0));
    }

    void pushResultDeliveredOnce()
    {
        Fixture f(AuthenticationStatus::authenticated);
        f.router->go(AppRoutes::sale);
        QWidget* opener = f.router->currentPage();
        QList<QVariant> results;
        // The opener is passed as the receiver: the callback is tied to its lifetime, not just to
        // the pushed page.
        f.router->push(AppRoutes::pinCode, {}, opener, [&](const QVariant& r) { results << r; });
        QCOMPARE(f.router->locations(), QStringList({"/", "/pincode"}));
        // Delivery happens inside pop(), so the result is compared without running the event loop.
        QVERIFY(f.router->pop(true));
        QCOMPARE(results, QList<QVariant>({QVariant(true)}));
        QCOMPARE(f.router->location(), QStringLiteral("/"));
        QCOMPARE(f.stack->currentWidget(), opener);
        QVERIFY(!f.router->pop(false)); // the last page stays
        QCOMPARE(results.size(), 1);

        // Without a receiver the result is for the pushing page.
        f.router->push(AppRoutes::tickets, {}, nullptr, [&](const QVariant& r) { results << r; });
        QVERIFY(f.router->pop(7));
        QCOMPARE(results.last(), QVariant(7));
    }

    void popWithoutValueGivesNothing()
    {
        Fixture f(AuthenticationStatus::authenticated);
        f.router->go(AppRoutes::sale);
        int calls = 0;
        f.router->push(AppRoutes::pinCode, {}, f.router->currentPage(), [&](const QVariant&) { ++calls; });
        // A pop without a value does not call back with an empty one; the callback is skipped, so
        // an opener never mistakes a plain "back" for an answer.
        QVERIFY(f.router->pop());
        QCOMPARE(calls, 0);
    }

    void resultNeverReachesDroppedReceiver()
    {
        Fixture f(AuthenticationStatus::authenticated);
        f.router->go(AppRoutes::sale);
        int calls = 0;
        {
            // The receiver dies at the end of this block while the page it opened is still up. The
            // later pop succeeds, but its value has nobody left to go to.
            auto receiver = std::make_unique<QObject>();
            f.router->push(AppRoutes::pinCode, {}, receiver.get(), [&](const QVariant&) { ++calls; });
        }
        QVERIFY(f.router->pop(true));
        QCOMPARE(calls, 0);
    }

    void resultNeverReachesReplacedStack()
    {
        Fixture f(AuthenticationStatus::authenticated);
        f.router->go(AppRoutes::sale);
        QPointer<QWidget> opener = f.router->currentPage();
        int calls = 0;
        f.router->push(AppRoutes::pinCode, {}, opener, [&](const QVariant&) { ++calls; });
        // Replacing the stack drops the opener together with its pending callback. The same route
        // is then pushed again, to show that a result from the new page does not reach the old
        // callback.
        f.router->go(AppRoutes::tickets);
        f.router->push(AppRoutes::pinCode);
        QVERIFY(f.router->pop(true));
        QCOMPARE(calls, 0);
        // The replaced page may be deleted later, from the event loop, so the pointer is polled
        // until it clears.
        QTRY_VERIFY(opener.isNull());
    }

    void wrongArgumentShowsNotFound()
    {
        Fixture f(AuthenticationStatus::authenticated);
        f.router->addRoute(AppRoutes::assignTicket, [](const RouteRequest& r) -> QWidget* {
            // A missing argument counts as an empty list. `ids` is empty as an optional only when
            // an argument was given that is not a list of integers, and just that case is refused.
            const auto ids = r.hasArgument() ? RouteRequest::integerList(r.argument) : QList<qint64>();
            if (!ids)
                throw RouteArgumentError("a list of ticket ids is required");
            return new QLabel(QString::number(ids->size()));
        });
        f.router->addRoute(AppRoutes::shiftClosed, [](const RouteRequest&) -> QWidget* {
            throw RouteArgumentError("a Shift is required");
        });
        f.router->go(AppRoutes::sale);
        f.router->push(AppRoutes::assignTicket, QStringLiteral("not a list"));
        QCOMPARE(f.router->currentPage()->objectName(), QStringLiteral("notFoundPage"));
        // The not-found page takes a place of its own in the stack, so it is popped like any other
        // page.
        QVERIFY(f.router->pop());
        // A list of plain int is accepted where 64-bit ids are read: 4 and 5 arrive as two
        // entries, and the label shows "2".
        f.router->push(AppRoutes::assignTicket, QVariant::fromValue(QList<int>{4, 5}));
        QCOMPARE(qobject_cast<QLabel*>(f.router->currentPage())->text(), QStringLiteral("2"));
        f.router->push(AppRoutes::shiftClosed);
        QCOMPARE(f.router->currentPage()->objectName(), QStringLiteral("notFoundPage"));
    }

    // Only the refusal above becomes the not-found page: a fault in a page
    // builder reaches the caller (and from an event, the error hook).
    void builderFaultIsNotHiddenAsNotFound_data()
    {
        QTest::addColumn<bool>("returnsNoPage");
        QTest::newRow("throws another error") << false;
        QTest::newRow("returns no page") << true;
    }

    void builderFaultIsNotHiddenAsNotFound()
    {
        QFETCH(bool, returnsNoPage);
        Fixture f(AuthenticationStatus::authenticated);
        f.router->addRoute(AppRoutes::tickets, [returnsNoPage](const RouteRequest&) -> QWidget* {
            if (returnsNoPage)
                return nullptr;
            throw std::runtime_error("broken page");
        });
        f.router->go(AppRoutes::sale);
        // The base class is named because the two rows may fail with different exception types:
        // the builder's own error, or the router's when it gets no page.
        QVERIFY_THROWS_EXCEPTION(std::exception, f.router->push(AppRoutes::tickets));
        // A push that fails must leave the stack as it was, with no entry for the page that was
        // never built.
        QCOMPARE(f.router->locations(), QStringList({"/"}));
    }

    void unbuiltRouteShowsNotFoundLeadingHome()
    {
        // Verifying is the status that leaves an unknown location in place. Signed in it would be
        // redirected to "/" and signed out to "/login", and the not-found page would not appear.
        Fixture f(AuthenticationStatus::verifying);
        f.router->go(QStringLiteral("/nowhere"));
        QCOMPARE(f.router->location(), QStringLiteral("/nowhere"));
        auto* home = f.router->currentPage()->findChild<QPushButton*>(QStringLiteral("notFoundHomeButton"));
        QVERIFY(home);
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(f.router->locations(), QStringList({"/"}));

        // This router has no builders, so even a location from the route list ends on the
        // not-found page.
        AppRouter bare(new QStackedWidget(&f.window), [] { return AuthenticationStatus::authenticated; });
        bare.go(AppRoutes::tickets);
        QCOMPARE(bare.currentPage()->objectName(), QStringLiteral("notFoundPage"));
    }

    void redirectsOnNavigationAndSessionChange()
    {
        Fixture f(AuthenticationStatus::unauthenticated);
        f.router->go(AppRoutes::sale);
        QCOMPARE(f.router->locations(), QStringList({"/login"}));
        // The preferences page is open to a signed-out user, so it is stacked on login without a
        // redirect.
        f.router->push(AppRoutes::appPrefs, QStringLiteral("user"));
        QCOMPARE(f.router->locations(), QStringList({"/login", "/app-prefs"}));

        // Signing in applies the rules to the open page: /app-prefs leads to /get-data, which
        // replaces both entries and not just the top one.
        f.auth.set(AuthenticationStatus::authenticated);
        QCOMPARE(f.router->locations(), QStringList({"/get-data"}));
        f.router->go(AppRoutes::sale);
        f.router->push(AppRoutes::numpadLocation(QStringLiteral("weight")));
        // A change that keeps the status leaves the stack alone.
        f.auth.set(AuthenticationStatus::authenticated, QStringLiteral("otro mensaje"));
        QCOMPARE(f.router->locations(), QStringList({"/", "/numpadweight"}));

        // Signing out also replaces the whole stack, so neither sale nor the numpad is left
        // underneath to go back to.
        f.auth.set(AuthenticationStatus::unauthenticated);
        QCOMPARE(f.router->locations(), QStringList({"/login"}));
        QCOMPARE(f.stack->currentWidget()->objectName(), QStringLiteral("page:/login"));
    }

    void replacingTheStackClosesDialogs()
    {
        Fixture f(AuthenticationStatus::authenticated);
        f.window.show();
        f.router->go(AppRoutes::sale);
        // The dialog is a child of the window and not a page of the stack, so removing pages alone
        // would leave it open over the new one.
        auto* dialog = new QDialog(&f.window);
        dialog->open();
        QVERIFY(dialog->isVisible());
        f.router->push(AppRoutes::tickets);
        QVERIFY(dialog->isVisible());
        // push() left the dialog alone; go() has to close it, and as rejected, so that code
        // waiting on it sees a cancel and not a confirmation.
        f.router->go(AppRoutes::receipts);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void unknownPatternIsRefused()
    {
        Fixture f(AuthenticationStatus::authenticated);
        // Has to be set up before the call that logs. It also makes the test fail if the message
        // does not appear.
        QTest::ignoreMessage(QtCriticalMsg, "AppRouter: /made-up is not in the route list");
        QVERIFY(!f.router->addRoute(QStringLiteral("/made-up"), labelPage));
    }

    // A page whose request ended while another page covered it closes with
    // its result once uncovered, never taking the covering page with it.
    void aResultWaitsUntilItsPageIsOnTop_data()
    {
        QTest::addColumn<bool>("covered");
        QTest::newRow("on top") << false;
        QTest::newRow("covered by another page") << true;
    }
    void aResultWaitsUntilItsPageIsOnTop()
    {
        QFETCH(bool, covered);
        Fixture f(AuthenticationStatus::authenticated);
        f.router->go(AppRoutes::sale);
        QList<QVariant> results;
        f.router->push(AppRoutes::assignTicket, {}, f.router->currentPage(),
                       [&](const QVariant& result) { results << result; });
        QWidget* page = f.router->currentPage();
        auto* inside = new QLabel(page); // any widget of the page will do
        if (covered)
            f.router->push(AppRoutes::pinCode);

        // Takes a widget inside the page, not the page itself, and has to work out which page it
        // belongs to.
        closePageWithResult(inside, true);
        // While covered, the finished page must neither close nor deliver. Popping the cover,
        // which carries no value of its own, is what lets the waiting result through.
        if (covered) {
            QCOMPARE(f.router->location(), AppRoutes::pinCode);
            QVERIFY(results.isEmpty());
            f.router->pop();
        }
        // The waiting page may close from the event loop after it is uncovered, so the result is
        // polled. It must arrive once and leave sale alone on the stack.
        QTRY_COMPARE(results, QList<QVariant>{true});
        QCOMPARE(f.router->locations(), QStringList{AppRoutes::sale});
    }
};

QTEST_MAIN(TestAppRouter)
#include "test_app_router.moc"

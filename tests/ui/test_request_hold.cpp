/*
 * Checks that a held page switches off its guarded controls, shows its busy bar, and later gives
 * each control back the state the page wants. The small page built here guards a field, a button
 * and an area. The tests hold it through a flag, through tokens or through both, and the hold
 * lasts until the flag is off and the tokens have ended. They also cover changes made during the
 * hold, keyboard focus, and a page destroyed before its token.
 */
#include "ui/widgets/request_hold.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

// A page with a text field, a button the page enables by its own state, an
// area of two buttons (one disabled by the page) and a busy bar.
struct Page {
    // Declared first because the initialisers below use it as parent. It owns the other widgets
    // through Qt's parent tree, so the raw pointers die with it.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit(widget.get());
    QPushButton* send = new QPushButton(QStringLiteral("Enviar"), widget.get());
    QWidget* area = new QWidget(widget.get());
    QPushButton* add = new QPushButton(QStringLiteral("+"), area);
    QPushButton* remove = new QPushButton(QStringLiteral("-"), area);
    RequestHold* hold = new RequestHold(widget.get());
    QProgressBar* busy = hold->makeIndicator(widget.get(), QStringLiteral("busy"));

    Page()
    {
        auto* layout = new QVBoxLayout(widget.get());
        // The casts give the braced list one element type; without them the mixed pointer types
        // would not deduce.
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(send), area,
                           static_cast<QWidget*>(busy)})
            layout->addWidget(w);
        auto* areaLayout = new QVBoxLayout(area);
        areaLayout->addWidget(add);
        areaLayout->addWidget(remove);
        // Set before guarding, so the tests can tell a control the page disabled from one the hold
        // disabled.
        remove->setEnabled(false);
        hold->guard({field, send, area});
    }

    bool stillEverywhere() const
    {
        // The two inner buttons are never guarded themselves: isEnabled() is false for a child
        // whose parent is disabled, so they follow the area.
        return !field->isEnabled() && !send->isEnabled() && !add->isEnabled() && !remove->isEnabled();
    }
};

enum class Holding { state, token, twoTokens };

} // namespace

// Has to stand at global scope, outside the unnamed namespace, and lets Holding be a test data
// column.
Q_DECLARE_METATYPE(Holding)

class TestRequestHold : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holdsStillAndRestores_data()
    {
        QTest::addColumn<Holding>("holding");
        QTest::newRow("from the page's state") << Holding::state;
        QTest::newRow("with a token") << Holding::token;
        QTest::newRow("with overlapping tokens") << Holding::twoTokens;
    }
    void holdsStillAndRestores()
    {
        QFETCH(Holding, holding);
        Page page;
        page.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QVERIFY(page.busy->isHidden());
        // Attached before the hold starts, so that both the start and the end are counted.
        QSignalSpy changes(page.hold, &RequestHold::heldChanged);

        // Optionals let the test end each token at a chosen line instead of at the end of the
        // scope.
        std::optional<RequestHold::Token> first;
        std::optional<RequestHold::Token> second;
        if (holding == Holding::state) {
            page.hold->setHeld(true);
        } else {
            first.emplace(page.hold->begin());
            if (holding == Holding::twoTokens)
                second.emplace(page.hold->begin());
        }
        QVERIFY(page.hold->isHeld());
        QVERIFY(page.stillEverywhere());
        QVERIFY(page.busy->isVisible());

        if (holding == Holding::twoTokens) {
            first.reset(); // one request ended, the other still runs
            QVERIFY(page.stillEverywhere());
            QVERIFY(page.busy->isVisible());
            second.reset();
        } else if (holding == Holding::token) {
            first.reset();
        } else {
            page.hold->setHeld(false);
        }

        QVERIFY(!page.hold->isHeld());
        QVERIFY(page.field->isEnabled());
        QVERIFY(page.send->isEnabled());
        QVERIFY(page.add->isEnabled());
        QVERIFY(!page.remove->isEnabled()); // the page's own state inside the area
        QVERIFY(page.busy->isHidden());
        // One signal for the start and one for the end. With overlapping tokens the second begin()
        // and the first reset() must add none, or the count would be 4.
        QCOMPARE(changes.count(), 2);
    }

    // The page keeps rendering its state while held: what it asks for waits.
    void pageStatesSetDuringTheHoldApplyAfterIt()
    {
        Page page;
        page.send->setEnabled(false);
        page.hold->setHeld(true);

        page.send->setEnabled(true); // a render that would bring the button back
        QVERIFY(!page.send->isEnabled());
        page.hold->setEnabledAfter(page.field, false);
        QVERIFY(!page.field->isEnabled());
        page.remove->setEnabled(true); // inside a guarded area: Qt keeps it for later
        QVERIFY(!page.remove->isEnabled());

        page.hold->setHeld(false);
        QVERIFY(page.send->isEnabled());
        QVERIFY(!page.field->isEnabled());
        QVERIFY(page.remove->isEnabled());

        page.hold->setEnabledAfter(page.field, true); // not held: applied at once
        QVERIFY(page.field->isEnabled());
    }

    void tokensAndStateAddUp()
    {
        Page page;
        page.hold->setHeld(true);
        {
            RequestHold::Token token = page.hold->begin();
            // Clearing the flag must not end the hold while the token is still alive.
            page.hold->setHeld(false);
            QVERIFY(page.stillEverywhere());
            // Moving hands the hold over. At the closing brace both objects are destroyed, and the
            // emptied one has nothing left to end.
            RequestHold::Token moved = std::move(token);
            QVERIFY(!token.isActive());
            QVERIFY(moved.isActive());
        }
        QVERIFY(!page.hold->isHeld());
        QVERIFY(page.send->isEnabled());
    }

    void typingCarriesOnAfterTheHold()
    {
        Page page;
        page.widget->show();
        page.widget->activateWindow();
        // Qt gives keyboard focus to widgets of the active window, so hasFocus() would stay false
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(page.widget.get()));
        page.field->setFocus();
        QTRY_VERIFY(page.field->hasFocus());

        // Disabling a focused widget makes Qt take its focus away, so the hold has to bring it
        // back afterwards.
        page.hold->setHeld(true);
        QTest::keyClicks(page.field, QStringLiteral("abc"));
        QCOMPARE(page.field->text(), QString());
        page.hold->setHeld(false);
        QTRY_VERIFY(page.field->hasFocus());
        QTest::keyClicks(page.field, QStringLiteral("abc"));
        QCOMPARE(page.field->text(), QStringLiteral("abc"));
    }

    void outlivesNothingItHolds()
    {
        auto page = std::make_unique<Page>();
        // Has no parent and so survives the page. The destroyed hold must re-enable it, or it
        // would stay disabled for good.
        QPushButton elsewhere; // a control of another page held by this one
        page->hold->guard(&elsewhere);
        RequestHold::Token token = page->hold->begin();
        QVERIFY(!elsewhere.isEnabled());

        page.reset(); // the page goes while its request runs
        QVERIFY(elsewhere.isEnabled());
        QVERIFY(!token.isActive());
        token.release(); // the request ends later: nothing to touch
    }
};

QTEST_MAIN(TestRequestHold)
#include "test_request_hold.moc"

#include "support/blank_root_view.h"
#include "support/manual_clock.h"
#include "ui/root/keyboard_area.h"
#include "ui/root/tap_guard.h"
#include "ui/messages/top_banner_host.h"
#include "ui/messages/top_banner_view.h"
#include "ui/root/keyboard_lift.h"
#include "ui/root/keyboard_on_top.h"
#include "ui/root/modal_scrim.h"
#include "ui/root/page_lift.h"
#include "ui/root/touch_keyboard.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/name_lines.h"
#include "ui/widgets/select_on_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// The frame's share of running the till by touch: the veil behind dialogs,
// the dialog lifted above the on-screen keyboard, names laid out without
// breaking a word, and the banner that leaves the sale's figures in sight.
class TestTouchFrame : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PosApp> app;

private Q_SLOTS:
    void init()
    {
        app = blankRootView({800, 600});
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    }
    void cleanup() { app.reset(); }

    // The keyboard builds its panel for the first field that holds the
    // focus: a window that comes up puts the focus in none of its fields,
    // and a tap puts it in the tapped one and asks for the keyboard.
    void noFieldHoldsTheFocusUntilTapped()
    {
        app.reset();
        app = blankRootView({800, 600});
        auto* page = new QWidget;
        auto* field = new QLineEdit(page);
        field->setGeometry(20, 20, 300, 48);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        auto* keyboard = app->findChild<TouchKeyboard*>();
        QVERIFY(keyboard);
        QSignalSpy requests(keyboard, &TouchKeyboard::shown);
        app->show();
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QVERIFY(!TouchKeyboard::takesText(QApplication::focusWidget()));
        QVERIFY(!field->hasFocus());

        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, 24));
        QVERIFY(field->hasFocus());
        QCOMPARE(requests.count(), 1);
    }

    // The keyboard's handles for the cursor and the selection are windows
    // that show as black squares without a compositor: an amount field,
    // whose text a tap selects, asks for none, and keeps its numeric layout.
    void aTappedFieldAsksForNoCursorHandles()
    {
        auto* page = new QWidget;
        auto* field = new QLineEdit(QStringLiteral("0.0"), page);
        field->setGeometry(20, 20, 300, 48);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        SelectOnFocus::install(field);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, 24));
        QVERIFY(field->hasFocus());
        QVERIFY(field->hasSelectedText());
        const auto hints = Qt::InputMethodHints(field->inputMethodQuery(Qt::ImHints).toInt());
        QVERIFY(hints.testFlag(Qt::ImhNoTextHandles));
        QVERIFY(hints.testFlag(Qt::ImhFormattedNumbersOnly));
    }

    void aDialogDimsTheWindowUntilItCloses_data()
    {
        QTest::addColumn<bool>("closesOnTapOutside");
        QTest::newRow("a tap outside does nothing") << false;
        QTest::newRow("a tap outside closes it") << true;
    }
    void aDialogDimsTheWindowUntilItCloses()
    {
        QFETCH(bool, closesOnTapOutside);
        QPointer<QDialog> dialog = new QDialog(app.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (closesOnTapOutside)
            dialog->setProperty(ModalScrim::kClosesOnTapOutside, true);
        else
            dialog->setWindowModality(Qt::WindowModal);
        QVERIFY(!app->findChild<ScrimOverlay*>());
        dialog->show();
        ScrimOverlay* scrim = ModalScrim::scrimOf(dialog);
        QVERIFY(scrim);
        // Over the whole window, above the pages, dimming them.
        QCOMPARE(scrim->geometry(), app->rect());
        QVERIFY(scrim->isVisible());
        QCOMPARE(app->grab().toImage().pixelColor(400, 300).lightness() < 200, true);
        // It follows the window's size.
        app->resize(700, 500);
        QCOMPARE(scrim->geometry(), app->rect());

        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(5, 5));
        if (!closesOnTapOutside) {
            QVERIFY(dialog && dialog->isVisible());
            dialog->reject();
        }
        QTRY_VERIFY(!dialog);
        QTRY_VERIFY(!app->findChild<ScrimOverlay*>());
    }

    void theSharedDialogsDimTheirWindowToo()
    {
        auto* dialog = ConfirmDialog::ask(app.get(), QStringLiteral("¿Continuar?"), QString(), this, [] {});
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(ModalScrim::scrimOf(dialog));
        dialog->reject();
        QTRY_VERIFY(!app->findChild<ScrimOverlay*>());
    }

    void aDialogUnderTheKeyboardIsLifted_data()
    {
        QTest::addColumn<QRect>("dialog");
        QTest::addColumn<QRect>("keyboard");
        QTest::addColumn<QRect>("lifted");
        const QRect window(0, 0, 1280, 800);
        QTest::newRow("no keyboard") << QRect(340, 200, 600, 400) << QRect() << QRect(340, 200, 600, 400);
        QTest::newRow("keyboard below the dialog") << QRect(340, 100, 600, 300) << QRect(0, 400, 1280, 400)
                                                   << QRect(340, 100, 600, 300);
        QTest::newRow("moved up by the overlap") << QRect(340, 300, 600, 300) << QRect(0, 500, 1280, 300)
                                                 << QRect(340, 200, 600, 300);
        QTest::newRow("a full-height sheet gives up height") << QRect(340, 0, 600, 800) << QRect(0, 400, 1280, 400)
                                                            << QRect(340, 0, 600, 400);
    }
    void aDialogUnderTheKeyboardIsLifted()
    {
        QFETCH(QRect, dialog);
        QFETCH(QRect, keyboard);
        QFETCH(QRect, lifted);
        QCOMPARE(KeyboardLift::lifted(dialog, keyboard, QRect(0, 0, 1280, 800)), lifted);
    }

    // The keyboard's panel asks to stay on top but bypasses the window
    // manager: a sheet or list built after it would stand over it (without
    // a compositor, everything above the keyboard went black). Whatever
    // window of ours shows, the panel is raised over it, shown or hidden
    // (a hidden window keeps its place, and shows again there).
    void theKeyboardStaysAboveWhatOpensAfterIt_data()
    {
        QTest::addColumn<bool>("keyboardShown");
        QTest::addColumn<bool>("list");
        QTest::newRow("a sheet under the shown keyboard") << true << false;
        QTest::newRow("a sheet opened after the keyboard hid") << false << false;
        QTest::newRow("a drop-down list under the shown keyboard") << true << true;
    }
    void theKeyboardStaysAboveWhatOpensAfterIt()
    {
        QFETCH(bool, keyboardShown);
        QFETCH(bool, list);
        QVERIFY(app->findChild<KeyboardOnTop*>());
        // Built like the keyboard's panel.
        QWindow panel;
        panel.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                       | Qt::BypassWindowManagerHint);
        panel.setGeometry(0, 300, 800, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        if (!keyboardShown)
            panel.hide();

        QWidget* opened = nullptr;
        QList<QPair<QWindow*, bool>> raised;  // the window, and whether the opened one stood then
        KeyboardOnTop onTop(nullptr, [&](QWindow* window) {
            raised.append({window, opened && opened->isVisible()});
        });
        QTest::qWait(20);
        QVERIFY(raised.isEmpty());

        auto* combo = new QComboBox(app->stack()->currentWidget());
        combo->addItems({QStringLiteral("Caja principal"), QStringLiteral("Barra")});
        auto* sheet = new QDialog(app.get());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        if (list) {
            combo->show();
            combo->showPopup();
            opened = combo->view()->window();
        } else {
            BottomSheet::open(sheet);
            opened = sheet;
        }
        QVERIFY(opened->isVisible());
        QTRY_VERIFY(!raised.isEmpty());
        for (const auto& [window, afterOpening] : std::as_const(raised)) {
            QCOMPARE(window, &panel);
            QVERIFY(afterOpening);
        }
        if (list)
            combo->hidePopup();
        sheet->close();
    }

    void aPageMovesUpByWhatTheKeyboardCovers_data()
    {
        QTest::addColumn<QRect>("field");
        QTest::addColumn<QRect>("action");
        QTest::addColumn<int>("keyboardTop");
        QTest::addColumn<int>("offset");
        // Window coordinates of an 800x600 window; 8 px are kept clear.
        QTest::newRow("field and button above the keyboard") << QRect(100, 100, 300, 48) << QRect(100, 170, 300, 48) << 300 << 0;
        QTest::newRow("the button alone covered") << QRect(100, 200, 300, 48) << QRect(100, 270, 300, 48) << 300 << 26;
        QTest::newRow("field and button covered") << QRect(100, 400, 300, 48) << QRect(100, 470, 300, 48) << 300 << 226;
        QTest::newRow("no button") << QRect(100, 400, 300, 48) << QRect() << 300 << 156;
        QTest::newRow("no room for both: the field stays below the top")
            << QRect(100, 100, 300, 48) << QRect(100, 560, 300, 48) << 300 << 92;
        QTest::newRow("a button above the field changes nothing") << QRect(100, 400, 300, 48) << QRect(100, 100, 300, 48)
                                                                 << 300 << 156;
    }
    void aPageMovesUpByWhatTheKeyboardCovers()
    {
        QFETCH(QRect, field);
        QFETCH(QRect, action);
        QFETCH(int, keyboardTop);
        QFETCH(int, offset);
        QCOMPARE(PageLift::offset(field, action, keyboardTop), offset);
    }

    // The sign-in page's case: the password at the bottom of the window and
    // "Ingresar" under it, both where the keyboard comes up.
    void aFocusedFieldOnAPageAndItsButtonStayAboveTheKeyboard()
    {
        auto* page = new QWidget;
        auto* form = new QWidget(page);
        form->setGeometry(200, 300, 400, 300);
        auto* other = new QPushButton(QStringLiteral("Otra cosa"), page);
        other->setProperty("posRole", QStringLiteral("filledButton"));
        other->setGeometry(20, 20, 200, 48);
        auto* field = new QLineEdit(form);
        field->setGeometry(0, 140, 400, 48);
        auto* submit = new QPushButton(QStringLiteral("Ingresar"), form);
        submit->setProperty("posRole", QStringLiteral("filledButton"));
        submit->setGeometry(0, 220, 400, 48);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QTest::qWait(20);
        QCOMPARE(PageLift::mainActionOf(field, app->stack()), submit);

        auto* lift = app->findChild<PageLift*>();
        QVERIFY(lift);
        const QPoint origin = app->mapToGlobal(QPoint(0, 0));
        const QPoint fieldBefore = field->mapToGlobal(QPoint(0, 0));
        const QRect keyboard(origin + QPoint(0, 300), QSize(800, 300));
        lift->liftFor(field, keyboard);
        const QRect fieldNow(field->mapToGlobal(QPoint(0, 0)), field->size());
        const QRect submitNow(submit->mapToGlobal(QPoint(0, 0)), submit->size());
        QVERIFY2(fieldNow.bottom() < keyboard.top(), qPrintable(QString::number(fieldNow.bottom())));
        QVERIFY2(submitNow.bottom() < keyboard.top(), qPrintable(QString::number(submitNow.bottom())));
        QVERIFY(fieldNow.top() >= origin.y());

        // A second report of the same keyboard leaves the page where it is.
        lift->liftFor(field, keyboard);
        QCOMPARE(field->mapToGlobal(QPoint(0, 0)), fieldNow.topLeft());

        // The form grows while it is typed into (a refusal under a field):
        // its button, pushed down, comes back above the keyboard.
        form->resize(400, 340);
        submit->move(0, 260);
        QTRY_VERIFY(submit->mapToGlobal(QPoint(0, submit->height())).y() <= keyboard.top());
        QVERIFY(field->mapToGlobal(QPoint(0, field->height())).y() <= keyboard.top());

        // The keyboard hides: the page is back where it was.
        lift->liftFor(field, QRect());
        QCOMPARE(field->mapToGlobal(QPoint(0, 0)), fieldBefore);
        QCOMPARE(app->stack()->geometry(), app->rect());
    }

    // A field tapped where the keyboard comes up: the page moves up and a
    // button lands where the finger was. A tap comes through the window as a
    // finger's does; the button takes it only once it has stood still long
    // enough to be seen, and at the spot of the first tap only once a repeated
    // tap is over. The field itself takes every tap.
    void aTapLandsOnlyOnWhatWasUnderTheFinger_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<int>("aside");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("a double tap") << 0 << 0 << false;
        QTest::newRow("a tap again, seen but at the same spot") << 900 << 0 << false;
        QTest::newRow("a tap again, a finger's slip away") << 900 << 40 << false;
        QTest::newRow("at once, elsewhere on the button") << 100 << 200 << false;
        QTest::newRow("once seen, elsewhere on the button") << 500 << 200 << true;
        QTest::newRow("once a repeated tap is over, at the same spot") << 1300 << 0 << true;
    }
    void aTapLandsOnlyOnWhatWasUnderTheFinger()
    {
        QFETCH(int, afterMs);
        QFETCH(int, aside);
        QFETCH(bool, pressed);
        ManualClock clock;
        auto* page = new QWidget;
        auto* field = new QLineEdit(page);
        field->setGeometry(100, 300, 600, 48);
        auto* other = new QPushButton(QStringLiteral("Otra cosa"), page);
        other->setGeometry(100, 356, 600, 48);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QSignalSpy presses(other, &QPushButton::clicked);
        const QPoint spot(400, 324);

        KeyboardArea::standIn(QRect(app->mapToGlobal(QPoint(0, 300)), QSize(800, 300)));
        QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, spot);
        KeyboardArea::standIn(QRect());
        QVERIFY(field->hasFocus());
        // Up by what the keyboard covers: the button is where the field was.
        QTRY_VERIFY(other->geometry().translated(app->stack()->pos()).contains(spot));

        clock.advance(std::chrono::milliseconds(afterMs));
        QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, spot + QPoint(aside, 0));
        QCOMPARE(presses.count(), pressed ? 1 : 0);
        QCOMPARE(field->hasFocus(), !pressed);
    }

    // A finger that keeps tapping its spot, each tap soon after the last,
    // presses nothing until it pauses.
    void tapsAgainAndAgainAtTheSpotPressNothing()
    {
        ManualClock clock;
        auto* page = new QWidget;
        auto* field = new QLineEdit(page);
        field->setGeometry(100, 300, 600, 48);
        auto* other = new QPushButton(QStringLiteral("Otra cosa"), page);
        other->setGeometry(100, 356, 600, 48);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QSignalSpy presses(other, &QPushButton::clicked);
        const QPoint spot(400, 324);
        KeyboardArea::standIn(QRect(app->mapToGlobal(QPoint(0, 300)), QSize(800, 300)));
        QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, spot);
        KeyboardArea::standIn(QRect());
        QTRY_VERIFY(other->geometry().translated(app->stack()->pos()).contains(spot));
        for (int tap = 0; tap < 4; ++tap) {
            clock.advance(std::chrono::milliseconds(900));
            QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, spot);
        }
        QCOMPARE(presses.count(), 0);
        // The finger paused: the button under it is pressed.
        clock.advance(TapGuard::kRepeat);
        QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, spot);
        QCOMPARE(presses.count(), 1);
    }

    void aSecondTapOnTheFieldItselfIsTaken()
    {
        ManualClock clock;
        auto* page = new QWidget;
        auto* field = new QLineEdit(QStringLiteral("12345"), page);
        field->setGeometry(100, 300, 600, 48);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        KeyboardArea::standIn(QRect(app->mapToGlobal(QPoint(0, 200)), QSize(800, 400)));
        QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, QPoint(110, 324));
        KeyboardArea::standIn(QRect());
        QVERIFY(field->hasFocus());
        QTRY_VERIFY(app->stack()->y() < 0);
        field->setCursorPosition(0);
        // Its end is under the finger now: the cursor goes there.
        const QPoint end = field->mapTo(app.get(), QPoint(field->width() - 4, field->height() / 2));
        QTest::mouseClick(app->windowHandle(), Qt::LeftButton, {}, end);
        QCOMPARE(field->cursorPosition(), 5);
    }

    // A tap on the lifted "Ingresar" takes the focus from the field and hides
    // the keyboard as it presses: the page stays until the finger lifts, so
    // the tap lands on the button, then goes back down.
    void aTapOnALiftedButtonLandsOnIt()
    {
        auto* page = new QWidget;
        auto* field = new QLineEdit(page);
        field->setGeometry(200, 440, 400, 48);
        auto* submit = new QPushButton(QStringLiteral("Ingresar"), page);
        submit->setProperty("posRole", QStringLiteral("filledButton"));
        submit->setGeometry(200, 520, 400, 48);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        field->setFocus(Qt::MouseFocusReason);
        QSignalSpy taps(submit, &QPushButton::clicked);

        auto* lift = app->findChild<PageLift*>();
        const QRect keyboard(app->mapToGlobal(QPoint(0, 300)), QSize(800, 300));
        lift->liftFor(field, keyboard);
        const QPoint lifted = submit->mapToGlobal(QPoint(0, 0));
        QVERIFY(lifted.y() + submit->height() <= keyboard.top());

        QTest::mousePress(submit, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(submit->hasFocus());
        QTest::qWait(20);
        QCOMPARE(submit->mapToGlobal(QPoint(0, 0)), lifted);
        QTest::mouseRelease(submit, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(taps.count(), 1);
        QTRY_COMPARE(app->stack()->geometry(), app->rect());
    }

    // A form too tall to keep its button above the keyboard with the field
    // (the field at its top, the button at its bottom): the keyboard's Enter
    // presses the button, and only while it is out of reach.
    void enterPressesTheButtonLeftUnderTheKeyboard()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* field = new QLineEdit(page);
        field->setFixedHeight(48);
        auto* gap = new QWidget(page);
        gap->setMinimumHeight(440);
        auto* submit = new QPushButton(QStringLiteral("Guardar"), page);
        submit->setProperty("posRole", QStringLiteral("filledButton"));
        column->addWidget(field);
        column->addWidget(gap, 1);
        column->addWidget(submit);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        field->setFocus(Qt::MouseFocusReason);
        QSignalSpy taps(submit, &QPushButton::clicked);

        auto* lift = app->findChild<PageLift*>();
        const QRect keyboard(app->mapToGlobal(QPoint(0, 300)), QSize(800, 300));
        lift->liftFor(field, keyboard);
        QVERIFY(field->mapToGlobal(QPoint(0, field->height())).y() <= keyboard.top());
        QVERIFY(submit->mapToGlobal(QPoint(0, submit->height())).y() > keyboard.top());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(taps.count(), 1);

        lift->liftFor(field, QRect());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(taps.count(), 1);
    }

    // The same form with two fields: Enter in the first moves to the second
    // and sends nothing; only the last field's Enter presses the button.
    void enterHandsOnUntilTheLastFieldOfTheForm()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* first = new QLineEdit(page);
        first->setFixedHeight(48);
        auto* second = new QLineEdit(page);
        second->setFixedHeight(48);
        auto* gap = new QWidget(page);
        gap->setMinimumHeight(440);
        auto* submit = new QPushButton(QStringLiteral("Guardar"), page);
        submit->setProperty("posRole", QStringLiteral("filledButton"));
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(gap, 1);
        column->addWidget(submit);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        first->setFocus(Qt::MouseFocusReason);
        QSignalSpy taps(submit, &QPushButton::clicked);

        auto* lift = app->findChild<PageLift*>();
        const QRect keyboard(app->mapToGlobal(QPoint(0, 300)), QSize(800, 300));
        lift->liftFor(first, keyboard);
        QVERIFY(submit->mapToGlobal(QPoint(0, submit->height())).y() > keyboard.top());
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(taps.count(), 0);
        QVERIFY(second->hasFocus());

        lift->liftFor(second, keyboard);
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(taps.count(), 1);
    }

    // A page with a list that scrolls gives up the list's height: the field
    // is scrolled into sight above the keyboard, the page's top and its
    // button under the list stay where the keyboard leaves them in sight.
    void aPageWithAListShortensAboveTheKeyboard()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* title = new QLabel(QStringLiteral("Detalle"), page);
        auto* scroll = new QScrollArea(page);
        scroll->setWidgetResizable(true);
        auto* body = new QWidget;
        auto* fields = new QVBoxLayout(body);
        QLineEdit* last = nullptr;
        for (int i = 0; i < 12; ++i) {
            last = new QLineEdit(body);
            last->setFixedHeight(48);
            fields->addWidget(last);
        }
        scroll->setWidget(body);
        auto* submit = new QPushButton(QStringLiteral("Agregar a la orden"), page);
        submit->setProperty("posRole", QStringLiteral("filledButton"));
        column->addWidget(title);
        column->addWidget(scroll, 1);
        column->addWidget(submit);
        app->stack()->addWidget(page);
        app->stack()->setCurrentWidget(page);
        QApplication::setActiveWindow(app.get());
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        scroll->ensureWidgetVisible(last);
        last->setFocus(Qt::MouseFocusReason);
        const QPoint titleBefore = title->mapToGlobal(QPoint(0, 0));

        auto* lift = app->findChild<PageLift*>();
        const QRect keyboard(app->mapToGlobal(QPoint(0, 300)), QSize(800, 300));
        lift->liftFor(last, keyboard);
        QCOMPARE(app->stack()->height(), 300);
        QCOMPARE(title->mapToGlobal(QPoint(0, 0)), titleBefore);
        QVERIFY(submit->mapToGlobal(QPoint(0, submit->height())).y() <= keyboard.top());
        QVERIFY((QRegion(last->rect()) - last->visibleRegion()).isEmpty());

        lift->liftFor(last, QRect());
        QCOMPARE(app->stack()->geometry(), app->rect());
    }

    void namesBreakAtBlanksOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << QStringLiteral("Café") << QStringLiteral("Café") << QStringList{QStringLiteral("Café")};
        QTest::newRow("two words, two lines") << QStringLiteral("Campechano grande") << QStringLiteral("Campechano")
                                              << QStringList{QStringLiteral("Campechano"), QStringLiteral("grande")};
        QTest::newRow("one long word is cut, not broken")
            << QStringLiteral("Campechano") << QStringLiteral("Campe") << QStringList{QStringLiteral("…")};
        QTest::newRow("the rest cut on the last line")
            << QStringLiteral("Tacos de canasta surtidos con salsa") << QStringLiteral("Tacos de") << QStringList{QStringLiteral("Tacos de"), QStringLiteral("…")};
    }
    void namesBreakAtBlanksOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, widthOf);
        QFETCH(QStringList, lines);
        const QFontMetrics metrics(app->font());
        const int width = metrics.horizontalAdvance(widthOf);
        const QStringList laid = nameLines(name, metrics, width, 2).split(u'\n');
        QCOMPARE(laid.size(), lines.size());
        const QStringList words = name.split(u' ');
        for (qsizetype i = 0; i < laid.size(); ++i) {
            QVERIFY(metrics.horizontalAdvance(laid[i]) <= width);
            if (lines[i] == QStringLiteral("…")) {
                QVERIFY2(laid[i].endsWith(u'…'), qPrintable(laid[i]));
            } else {
                QCOMPARE(laid[i], lines[i]);
            }
            // Every whole word shown is one of the name's words.
            for (const QString& word : laid[i].split(u' ')) {
                if (!word.endsWith(u'…'))
                    QVERIFY2(words.contains(word), qPrintable(word));
            }
        }
    }

    void theBannerLeavesTheFiguresInSight()
    {
        auto* total = new QLabel(QStringLiteral("$247.00"), app.get());
        total->setGeometry(300, 20, 400, 40);
        total->setProperty(TopBannerHost::kKeepClearProperty, true);
        total->show();
        app->banners()->show(QStringLiteral("Venta completada con éxito"), CustomSnackBarType::success);
        TopBannerView* banner = app->banners()->currentBanner();
        QVERIFY(banner);
        QTRY_COMPARE(banner->y(), 8);
        const QRect drawn(total->pos(), QSize(total->sizeHint().width(), total->height()));
        QVERIFY(!banner->geometry().intersects(drawn));
        QVERIFY(banner->width() >= 240);

        // A banner with nothing to keep in sight spans the top edge.
        total->setProperty(TopBannerHost::kKeepClearProperty, false);
        app->banners()->show(QStringLiteral("Venta completada con éxito"), CustomSnackBarType::success);
        TopBannerView* wide = app->banners()->currentBanner();
        QVERIFY(wide);
        // As high as its tilted icon reaches, and never lower than 96.
        const int height = std::max(96, wide->iconReach() + 4);
        QTRY_COMPARE(wide->geometry(), QRect(8, 8, 784, height));
    }
};

QTEST_MAIN(TestTouchFrame)
#include "test_touch_frame.moc"

#include "support/finger_drag.h"
#include "support/screen_walk.h"
#include "ui/root/keyboard_area.h"
#include "ui/root/tap_guard.h"
#include "ui/widgets/touch_scrolling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWindow>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTest>
#include <QTextEdit>

namespace {

// The terminal's screen, and the keyboard's panel along its bottom half.
constexpr QSize kScreen(1280, 800);
constexpr int kKeyboardHeight = 400;

// A form the on-screen keyboard serves: where it is met, how it opens over
// that screen and closes again, the field tapped, the button that sends it
// and what else must stay in sight.
struct KeyboardForm {
    QString screen;
    QString field;
    QString action;
    QString opener;
    QString closer;
    QString kept;
};

const QMap<QString, KeyboardForm>& keyboardForms()
{
    static const QMap<QString, KeyboardForm> forms{
        {"sign-in, password", {"inicio-de-sesion", "passwordField", "signInButton", {}, {}}},
        {"product detail, quantity", {"detalle-de-producto", "quantityField", "productDetailConfirm", {}, {}, "productDetailTitle"}},
        {"product detail, comments", {"detalle-de-producto", "productDetailComments", "productDetailConfirm", {}, {}, "productDetailTitle"}},
        {"new customer, phone", {"clientes", "customerPhoneField", "customerFormSave", "customerCreateButton", "customerFormBack"}},
        {"new customer, comments",
         {"clientes", "customerCommentsField", "customerFormSave", "customerCreateButton", "customerFormBack"}},
        {"close shift, final cash", {"cerrar-turno", "finalCashField", "submitCloseShiftButton", {}, {}}},
        {"cash flow, comments", {"movimientos-de-caja", "cashFlowCommentsField", "outflowButton", {}, {}}},
        {"split payment, cash received", {"cobro-dividido", "cashReceivedField", "chargeRowButton", {}, {}}},
        {"new printer, address",
         {"impresoras", "printerAddressField", "printerFormSave", "addPrinterButton", "printerFormBack"}},
        {"new kitchen screen, address",
         {"pantallas-de-cocina", "kitchenDeviceAddressField", "kitchenDeviceFormSave", "addKitchenDeviceButton",
          "kitchenDeviceFormBack"}},
    };
    return forms;
}

// Every field of every form the keyboard serves, for a second tap at the
// spot of the first: the ones above, and the rest of their forms.
const QMap<QString, KeyboardForm>& tappedTwice()
{
    static const QMap<QString, KeyboardForm> fields = [] {
        QMap<QString, KeyboardForm> all = keyboardForms();
        const auto add = [&all](const QString& row, const QString& screen, const QString& field,
                                const QString& opener = {}, const QString& closer = {}) {
            all.insert(row, {screen, field, {}, opener, closer, {}});
        };
        add("sign-in, e-mail", "inicio-de-sesion", "emailField");
        for (const char* field : {"customerNameField", "customerCodeField", "customerEmailField", "customerAddressField",
                                  "customerCityField", "customerStateField", "customerPostalCodeField"})
            add(QStringLiteral("new customer, ") + QLatin1String(field), "clientes", field, "customerCreateButton",
                "customerFormBack");
        add("close shift, counted amount", "cerrar-turno", "closingAmount0");
        add("open shift, opening cash", "abrir-turno", "openShiftAmountField");
        add("cash flow, amount", "movimientos-de-caja", "cashFlowAmountField");
        add("one payment, cash received", "cobro", "cashReceivedField");
        add("new printer, name", "impresoras", "printerNameField", "addPrinterButton", "printerFormBack");
        add("new kitchen screen, name", "pantallas-de-cocina", "kitchenDeviceNameField", "addKitchenDeviceButton",
            "kitchenDeviceFormBack");
        return all;
    }();
    return fields;
}

// What a second tap at the spot of the first did.
struct SecondTap {
    int buttonsPressed = 0;
    bool focusKept = false;
    bool textKept = false;
    QString under;  // what the spot showed by then
    qint64 gapMs = 0;
};

// Where a field and its form's button stood while the keyboard was up.
struct Reach {
    QRect field;
    QRect action;
    bool fieldWhole = false;
    bool actionWhole = false;
    bool keptWhole = true;
    QRect keyboard;
    QRect window;
};

QRect globalRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Nothing of it is clipped by what scrolls or moves around it.
bool wholeInSight(const QWidget* widget)
{
    return widget->isVisible() && (QRegion(widget->rect()) - widget->visibleRegion()).isEmpty();
}

struct ListSeen {
    bool touch = false;
    bool scrollable = false;
    bool moved = false;
};

} // namespace

// What a finger reaches on every screen of a day, on the till's 1280x800
// screen: each list moves under a drag, and with the on-screen keyboard up
// the field being typed into and its form's button stay in sight above it.
class TestTouchReach : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScreenWalk> walk;
    QMap<QString, Reach> reaches;
    QMap<QString, SecondTap> secondTaps;
    QMap<QString, ListSeen> lists;

    QWidget* findShown(const QString& name) const
    {
        QWidget* found = nullptr;
        for (QWidget* window : walk->shownWindows()) {
            // The last one shown: a split payment's rows share their names.
            for (QWidget* widget : window->findChildren<QWidget*>(name)) {
                if (widget->isVisibleTo(window))
                    found = widget;
            }
        }
        return found;
    }

    void typeInto(const QString& row, const KeyboardForm& form)
    {
        QWidget* root = walk->shownWindows().constFirst();
        if (!form.opener.isEmpty()) {
            QWidget* opener = findShown(form.opener);
            if (!opener)
                return;
            QTest::mouseClick(opener, Qt::LeftButton, {}, opener->rect().center());
            if (!QTest::qWaitFor([&] { return findShown(form.field) && findShown(form.action); }))
                return;
        }
        QWidget* field = findShown(form.field);
        QWidget* action = findShown(form.action);
        if (!field || !action)
            return;
        const QRect window = globalRect(root);
        const QRect keyboard(window.left(), window.bottom() + 1 - kKeyboardHeight, window.width(), kKeyboardHeight);
        KeyboardArea::standIn(keyboard);
        field->clearFocus();
        QApplication::setActiveWindow(field->window());
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
        QWidget* kept = form.kept.isEmpty() ? nullptr : findShown(form.kept);
        const auto measured = [&] {
            const bool keptWhole = !kept || (wholeInSight(kept) && globalRect(kept).top() >= window.top());
            return Reach{globalRect(field), globalRect(action), wholeInSight(field), wholeInSight(action), keptWhole,
                         keyboard, window};
        };
        const auto clear = [&](const Reach& r) {
            return r.fieldWhole && r.actionWhole && r.keptWhole && !r.field.intersects(keyboard)
                && !r.action.intersects(keyboard);
        };
        // The lifts and the scrolling wait for the layout to settle.
        QTest::qWaitFor([&] { return clear(measured()); }, 2000);
        reaches.insert(row, measured());

        KeyboardArea::standIn(QRect());
        field->clearFocus();
        if (!form.closer.isEmpty()) {
            if (QWidget* closer = findShown(form.closer))
                QTest::mouseClick(closer, Qt::LeftButton, {}, closer->rect().center());
            QTest::qWaitFor([&] { return !findShown(form.field); });
        }
        QTest::qWait(20);
    }

    // Waits until nothing moved lately under `global`: a tap there counts.
    bool stillAt(QWidget* window, const QPoint& global)
    {
        auto* guard = walk->shownWindows().constFirst()->findChild<TapGuard*>();
        return guard && QTest::qWaitFor([&] {
                   QWidget* under = window->childAt(window->mapFromGlobal(global));
                   return guard->takes(under ? under : window, global);
               }, 5000);
    }

    // Taps the field where a finger does, through its window; as soon as
    // the page has moved for the keyboard, taps the same spot again.
    void tapTwice(const QString& row, const KeyboardForm& form)
    {
        QWidget* root = walk->shownWindows().constFirst();
        if (!form.opener.isEmpty()) {
            QWidget* opener = findShown(form.opener);
            if (!opener)
                return;
            QTest::mouseClick(opener, Qt::LeftButton, {}, opener->rect().center());
            if (!QTest::qWaitFor([&] { return findShown(form.field); }))
                return;
        }
        auto* field = qobject_cast<QLineEdit*>(findShown(form.field));
        auto* text = qobject_cast<QPlainTextEdit*>(findShown(form.field));
        QWidget* fieldWidget = field ? static_cast<QWidget*>(field) : text;
        if (!fieldWidget)
            return;
        const QRect window = globalRect(root);
        fieldWidget->clearFocus();
        QWidget* top = fieldWidget->window();
        QApplication::setActiveWindow(top);
        // Scrolled to first, as a finger does, where the form is longer than
        // its dialog.
        QTest::qWaitFor([&] {
            for (QWidget* around = fieldWidget->parentWidget(); around; around = around->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(around))
                    area->ensureWidgetVisible(fieldWidget, 0, 8);
            }
            return fieldWidget->visibleRegion().boundingRect().size() == fieldWidget->size();
        });
        const QRect seen = fieldWidget->visibleRegion().boundingRect();
        const QPoint global = fieldWidget->mapToGlobal(seen.center());
        const auto contents = [&] { return field ? field->text() : text->toPlainText(); };
        const QString before = contents();
        if (!seen.isEmpty() && stillAt(top, global)) {
            KeyboardArea::standIn(
                QRect(window.left(), window.bottom() + 1 - kKeyboardHeight, window.width(), kKeyboardHeight));
            int pressed = 0;
            QObject presses;
            for (QWidget* shown : walk->shownWindows()) {
                for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
                    connect(button, &QAbstractButton::pressed, &presses, [&pressed] { ++pressed; });
            }
            QElapsedTimer gap;
            gap.start();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, top->mapFromGlobal(global));
            // The lifts and the scrolling that wait for the layout to settle.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QWidget* under = top->childAt(top->mapFromGlobal(global));
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, top->mapFromGlobal(global));
            secondTaps.insert(row, {pressed, QApplication::focusWidget() == fieldWidget, contents() == before,
                                    under ? under->objectName() + u' ' + QLatin1String(under->metaObject()->className())
                                          : QString(),
                                    gap.elapsed()});
        }
        KeyboardArea::standIn(QRect());
        fieldWidget->clearFocus();
        if (!form.closer.isEmpty()) {
            if (QWidget* closer = findShown(form.closer))
                QTest::mouseClick(closer, Qt::LeftButton, {}, closer->rect().center());
            QTest::qWaitFor([&] { return !findShown(form.field); });
        }
        // Down again: the next tap counts.
        stillAt(root, window.center());
    }

    void dragLists(const QString& screen)
    {
        for (QWidget* window : walk->shownWindows()) {
            for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
                // Text boxes scroll their own text; a drop-down's list is
                // not open here.
                if (qobject_cast<QPlainTextEdit*>(area) || qobject_cast<QTextEdit*>(area)
                    || !area->isVisibleTo(window) || area->viewport()->visibleRegion().isEmpty())
                    continue;
                const QString key = screen + u'/' + (area->objectName().isEmpty() ? QString::fromLatin1(area->metaObject()->className()) : area->objectName());
                ListSeen& seen = lists[key];
                seen.touch = TouchScrolling::isEnabled(area);
                QScrollBar* bar = area->verticalScrollBar();
                const bool vertical = bar->maximum() > 0;
                if (!vertical && area->horizontalScrollBar()->maximum() > 0)
                    bar = area->horizontalScrollBar();
                if (bar->maximum() == 0 || seen.moved)
                    continue;
                seen.scrollable = true;
                const int before = bar->value();
                const QRect inside = area->viewport()->rect();
                const int by = std::min(vertical ? inside.height() : inside.width(), 400) / 2;
                fingerDrag(area->viewport(), inside.center(), vertical ? QPoint(0, -by) : QPoint(-by, 0));
                seen.moved = bar->value() != before;
                QScroller::scroller(area->viewport())->stop();
                bar->setValue(before);
            }
        }
    }

    void visit(const QString& screen)
    {
        for (auto form = keyboardForms().cbegin(); form != keyboardForms().cend(); ++form) {
            if (form->screen == screen)
                typeInto(form.key(), *form);
        }
        for (auto form = tappedTwice().cbegin(); form != tappedTwice().cend(); ++form) {
            if (form->screen == screen)
                tapTwice(form.key(), *form);
        }
        dragLists(screen);
    }

private Q_SLOTS:
    void initTestCase()
    {
        walk = std::make_unique<ScreenWalk>(kScreen);
        QVERIFY2(walk->run([this](const QString& screen) { visit(screen); }), qPrintable(walk->error()));
    }
    void cleanupTestCase() { walk.reset(); }

    void theFieldAndItsButtonStayAboveTheKeyboard_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : keyboardForms().keys())
            QTest::newRow(qPrintable(form)) << form;
    }
    void theFieldAndItsButtonStayAboveTheKeyboard()
    {
        QFETCH(QString, form);
        QVERIFY2(reaches.contains(form), "the form was not reached");
        const Reach r = reaches.value(form);
        const auto where = [](const QRect& rect) {
            return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
        };
        QVERIFY2(!r.field.intersects(r.keyboard), qPrintable(where(r.field)));
        QVERIFY2(!r.action.intersects(r.keyboard), qPrintable(where(r.action)));
        QVERIFY2(r.window.contains(r.field) && r.window.contains(r.action),
                 qPrintable(where(r.field) + u' ' + where(r.action)));
        // Nothing scrolled or moved them out of sight.
        QVERIFY(r.fieldWhole);
        QVERIFY(r.actionWhole);
        // Nor what tells the form apart (the product's name).
        QVERIFY(r.keptWhole);
    }

    // A second tap at the spot of the first (a double tap, or a tap again
    // because nothing seemed to happen) lands on no control that moved
    // there for the keyboard: it presses no button, takes the focus to no
    // other field and types nothing.
    void aSecondTapOnAFieldOnlyFocusesIt_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : tappedTwice().keys())
            QTest::newRow(qPrintable(form)) << form;
    }
    void aSecondTapOnAFieldOnlyFocusesIt()
    {
        QFETCH(QString, form);
        QVERIFY2(secondTaps.contains(form), "the form was not reached");
        const SecondTap tap = secondTaps.value(form);
        // The second tap followed at once, as a finger's does.
        QVERIFY2(tap.gapMs < TapGuard::kRepeat.count(), qPrintable(QString::number(tap.gapMs)));
        QVERIFY2(tap.buttonsPressed == 0, qPrintable(tap.under));
        QVERIFY2(tap.focusKept, qPrintable(tap.under));
        QVERIFY2(tap.textKept, qPrintable(tap.under));
    }

    void everyListScrollsByADrag()
    {
        QStringList withoutTouch;
        QStringList unmoved;
        for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
            if (!list->touch)
                withoutTouch << list.key();
            if (list->scrollable && !list->moved)
                unmoved << list.key();
        }
        QVERIFY2(withoutTouch.isEmpty(), qPrintable(withoutTouch.join(u'\n')));
        QVERIFY2(unmoved.isEmpty(), qPrintable(unmoved.join(u'\n')));
        // The day holds lists long enough to scroll.
        QStringList moved;
        for (auto list = lists.cbegin(); list != lists.cend(); ++list) {
            if (list->moved)
                moved << list.key();
        }
        QVERIFY2(!moved.isEmpty(), qPrintable(QStringList(lists.keys()).join(u'\n')));
    }
};

QTEST_MAIN(TestTouchReach)
#include "test_touch_reach.moc"

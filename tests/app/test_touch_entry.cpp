#include "support/screen_walk.h"
#include "ui/root/touch_keyboard.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/touch_check_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

bool isNumeric(const QLineEdit* field)
{
    return field->inputMethodHints() & (Qt::ImhFormattedNumbersOnly | Qt::ImhDigitsOnly);
}

bool pressable(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window) && widget->isEnabled() && !widget->visibleRegion().isEmpty();
}

// Shown, or scrolled out of sight in its list: it is pressed once scrolled to.
bool isTarget(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window) && widget->isEnabled() && !widget->size().isEmpty();
}

// An amount field as met on one screen of the walk.
QString amountKey(const QString& screen, const QString& field)
{
    return screen + u'/' + field;
}

struct TypedAmount {
    QString text;
    int keyboardRequests = 0;
    Qt::InputMethodHints hints;
    // The keys of its keypad the field would not take, each typed between
    // digits.
    QStringList refusedKeys;
};

// The keyboard page a field's hints call up (the toolkit's choice: dial pad
// before numbers before digits), from the pages the terminal bundles.
QString keypadOf(Qt::InputMethodHints hints)
{
    const QString page = hints & Qt::ImhDialableCharactersOnly ? QStringLiteral("dialpad")
        : hints & Qt::ImhFormattedNumbersOnly                  ? QStringLiteral("numbers")
        : hints & Qt::ImhDigitsOnly                            ? QStringLiteral("digits")
                                                               : QStringLiteral("main");
    return QStringLiteral(":/assets/keyboard/es_MX/%1.qml").arg(page);
}

// What each character key of a page types.
QStringList keysOf(const QString& page)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString qml = QString::fromUtf8(file.readAll());
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("\\bKey\\s*\\{[^{}]*\\btext:\\s*\"([^\"]*)\""));
    for (auto match = key.globalMatch(qml); match.hasNext();)
        keys << match.next().captured(1);
    return keys;
}

} // namespace

// What a cashier with a finger and no physical keyboard meets on every
// screen of a day: each amount field asks for the numeric on-screen
// keyboard when tapped and takes the number typed in place of the one shown;
// everything pressed is a finger's size: buttons, the pads' keys, check
// boxes, drop-downs and fields.
class TestTouchEntry : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<ScreenWalk> walk;
    QString sizeLabel;
    QMap<QString, TypedAmount> amounts;
    QStringList smallTargets;
    QList<int> orderMenuEntryHeights;  // of every menu measured
    QStringList measuredMenus;

    // Taps the field where its text ends, types 593 and puts back what it
    // held, so that the walk goes on as before.
    void tapAndType(const QString& screen, QLineEdit* field)
    {
        const QString before = field->text();
        field->clearFocus();
        // The offscreen platform leaves no window active once a dialog has
        // closed; a screen's own does.
        QApplication::setActiveWindow(field->window());
        auto* keyboard = walk->shownWindows().constFirst()->findChild<TouchKeyboard*>();
        QSignalSpy requests(keyboard, &TouchKeyboard::shown);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 6, field->height() / 2));
        QTest::qWait(20);
        QTest::keyClicks(field, QStringLiteral("593"));
        TypedAmount typed{field->text(), int(requests.count()), field->inputMethodHints(), {}};
        const QStringList keys = keysOf(keypadOf(field->inputMethodHints()));
        if (keys.isEmpty())
            typed.refusedKeys << QStringLiteral("(no keypad)");
        auto* labeled = qobject_cast<LabeledTextField*>(field->parentWidget());
        for (const QString& key : keys) {
            field->selectAll();
            const QString wanted = QStringLiteral("1") + key + QStringLiteral("5");
            QTest::keyClicks(field, wanted);
            QCoreApplication::processEvents();
            // Not taken, or taken and refused as no number (an amount under
            // the least one allowed is a refusal of the amount, not the key).
            if (field->text() != wanted
                || (labeled && labeled->errorText() == QStringLiteral("Solo puedes ingresar números")))
                typed.refusedKeys << key;
        }
        amounts.insert(amountKey(screen, field->objectName()), typed);
        field->selectAll();
        if (before.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, before);
        field->clearFocus();
    }

    void visit(const QString& screen)
    {
        for (QWidget* window : walk->shownWindows()) {
            for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
                if (pressable(field, window) && !field->isReadOnly() && isNumeric(field)
                    && !amounts.contains(amountKey(screen, field->objectName())))
                    tapAndType(screen, field);
            }
            QList<QWidget*> targets;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                targets << button;
            for (QComboBox* combo : window->findChildren<QComboBox*>())
                targets << combo;
            // A field is pressed too, to type in it (a drop-down's own line
            // is the drop-down's).
            for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
                if (!field->isReadOnly() && !qobject_cast<QComboBox*>(field->parentWidget())
                    && !field->parentWidget()->inherits("QAbstractSpinBox"))
                    targets << field;
            }
            for (QWidget* target : targets) {
                // A field's leading icon is not pressed; what stands at its
                // end (an erase key, a clear button) is.
                const bool leadingIcon = target->inherits("QLineEditIconButton")
                    && target->geometry().center().x() < target->parentWidget()->width() / 2;
                if (!isTarget(target, window) || leadingIcon)
                    continue;
                // An icon alone is as wide as it is high, and so is a check
                // box without text; a check box takes the tap on its whole
                // row, its text included.
                const auto* button = qobject_cast<QAbstractButton*>(target);
                const bool iconOnly = button && button->text().trimmed().size() <= 1;
                const bool partlyPressed = target->inherits("QCheckBox") && !qobject_cast<TouchCheckBox*>(target);
                if (target->height() < 48 || (iconOnly && target->width() < 48) || partlyPressed)
                    smallTargets << QStringLiteral("%1 %2: %3 (%4) %5x%6")
                                        .arg(sizeLabel, screen, target->objectName(), target->metaObject()->className())
                                        .arg(target->width())
                                        .arg(target->height());
            }
        }
        if (screen == QStringLiteral("venta-con-lineas"))
            measureMenu(QStringLiteral("orderMenuButton"));
        if (screen == QStringLiteral("tickets-abiertos"))
            measureMenu(QStringLiteral("ticketsSortButton"));
    }

    void measureMenu(const QString& buttonName)
    {
        QWidget* root = walk->shownWindows().constFirst();
        auto* button = root->findChild<QToolButton*>(buttonName);
        if (!button || !button->menu())
            return;
        QMenu* menu = button->menu();
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return;
        measuredMenus << buttonName;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible())
                orderMenuEntryHeights << menu->actionGeometry(action).height();
        }
        menu->hide();
    }

private Q_SLOTS:
    // Both sizes: a target can shrink on the larger window too. (The
    // amounts are typed on the first walk.)
    void initTestCase()
    {
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            sizeLabel = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            walk = std::make_unique<ScreenWalk>(size);
            QVERIFY2(walk->run([this](const QString& screen) { visit(screen); }), qPrintable(walk->error()));
        }
    }
    void cleanupTestCase() { walk.reset(); }

    void everyAmountFieldTakesWhatIsTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("screen");
        QTest::newRow("opening cash, from the sale screen") << QStringLiteral("openShiftAmountField") << QStringLiteral("abrir-turno");
        QTest::newRow("opening cash, on the shift page") << QStringLiteral("openShiftAmount") << QStringLiteral("turno-sin-abrir");
        QTest::newRow("quantity of the product detail") << QStringLiteral("quantityField") << QStringLiteral("detalle-de-producto");
        QTest::newRow("cash received, one payment") << QStringLiteral("cashReceivedField") << QStringLiteral("cobro");
        QTest::newRow("cash received, a split payment") << QStringLiteral("cashReceivedField") << QStringLiteral("cobro-dividido");
        QTest::newRow("counted amount of a method") << QStringLiteral("closingAmount0") << QStringLiteral("cerrar-turno");
        QTest::newRow("final cash") << QStringLiteral("finalCashField") << QStringLiteral("cerrar-turno");
        QTest::newRow("cash flow amount") << QStringLiteral("cashFlowAmountField") << QStringLiteral("movimientos-de-caja");
    }
    void everyAmountFieldTakesWhatIsTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, screen);
        const QString key = amountKey(screen, field);
        QVERIFY2(amounts.contains(key), qPrintable(QStringList(amounts.keys()).join(u',')));
        const TypedAmount typed = amounts.value(key);
        // Whatever it held before (0.0, 123.5, 1), the tap selected it.
        QCOMPARE(typed.text, QStringLiteral("593"));
        // The tap asked for the on-screen keyboard, with a numeric layout.
        QCOMPARE(typed.keyboardRequests, 1);
        QVERIFY(typed.hints & (Qt::ImhFormattedNumbersOnly | Qt::ImhDigitsOnly));
        // Its keypad offers nothing the field refuses.
        QVERIFY2(typed.refusedKeys.isEmpty(), qPrintable(typed.refusedKeys.join(u' ')));
    }

    // No amount field of the day is missing from the table above.
    void theTableHoldsEveryAmountFieldOfTheDay()
    {
        const QStringList known{
            "abrir-turno/openShiftAmountField", "turno-sin-abrir/openShiftAmount",
            "detalle-de-producto/quantityField", "cobro/cashReceivedField",
            "cobro-dividido/cashReceivedField", "cerrar-turno/closingAmount0",
            "cerrar-turno/closingAmount1", "cerrar-turno/closingAmount2",
            "cerrar-turno/closingAmount3", "cerrar-turno/finalCashField",
            "movimientos-de-caja-vacio/cashFlowAmountField", "movimientos-de-caja/cashFlowAmountField"};
        for (const QString& key : amounts.keys())
            QVERIFY2(known.contains(key), qPrintable(key));
    }

    void everyTargetIsAFingersSize()
    {
        QVERIFY2(smallTargets.isEmpty(), qPrintable(smallTargets.join(u'\n')));
        QVERIFY(!orderMenuEntryHeights.isEmpty());
        QVERIFY2(measuredMenus.contains(QStringLiteral("orderMenuButton")), qPrintable(measuredMenus.join(u' ')));
        QVERIFY2(measuredMenus.contains(QStringLiteral("ticketsSortButton")), qPrintable(measuredMenus.join(u' ')));
        for (int height : orderMenuEntryHeights)
            QVERIFY2(height >= 48, qPrintable(QString::number(height)));
    }
};

QTEST_MAIN(TestTouchEntry)
#include "test_touch_entry.moc"

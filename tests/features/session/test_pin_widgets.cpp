/*
 * Checks the small widgets of the PIN screen one at a time, without router, store or controller.
 * Keys are clicked and their signals counted, and dots are read back by colour. The shake is
 * tested twice: as a pure function of time against an independently computed curve, and as a
 * running animation whose moves of the label are recorded. The helper functions between the tests
 * supply the expected times for that curve.
 */
#include "features/session/pin/presentation/pin_dots.h"
#include "features/session/pin/presentation/pin_keypad.h"
#include "features/session/pin/presentation/shake_text.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

class TestPinWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keypadKeys_data();
    void keypadKeys();
    void blankKeyDoesNothing();
    void dotsFollowDigits_data();
    void dotsFollowDigits();
    void shakeCurve_data();
    void shakeCurve();
    void shakeComesToRest();
};

void TestPinWidgets::keypadKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("digit");
    // The ten digit keys are found by names from pinKey0 to pinKey9. The backspace row has an
    // empty digit, which the test reads as "expect the delete signal".
    for (int d = 0; d <= 9; ++d)
        QTest::newRow(qPrintable(QString::number(d))) << QStringLiteral("pinKey%1").arg(d) << QString::number(d);
    QTest::newRow("backspace") << QStringLiteral("pinKeyDelete") << QString();
}

// Clicks one key and checks both signals, so a key that sent the right signal and the other one as
// well would fail.
void TestPinWidgets::keypadKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, digit);
    PinKeypad keypad;
    keypad.show();
    QSignalSpy digits(&keypad, &PinKeypad::digitPressed);
    QSignalSpy deletes(&keypad, &PinKeypad::deletePressed);
    auto* button = keypad.findChild<QPushButton*>(key);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    if (digit.isEmpty()) {
        QCOMPARE(deletes.count(), 1);
        QCOMPARE(digits.count(), 0);
        QCOMPARE(button->iconSize(), QSize(30, 30));
    } else {
        QCOMPARE(deletes.count(), 0);
        QCOMPARE(digits.count(), 1);
        QCOMPARE(digits.first().first().toString(), digit);
    }
}

// The blank key is a real button that fills a place in the grid, so it can be clicked and must
// stay silent.
void TestPinWidgets::blankKeyDoesNothing()
{
    PinKeypad keypad;
    keypad.show();
    QSignalSpy digits(&keypad, &PinKeypad::digitPressed);
    QSignalSpy deletes(&keypad, &PinKeypad::deletePressed);
    auto* blank = keypad.findChild<QPushButton*>(QStringLiteral("pinKeyBlank"));
    QVERIFY(blank);
    QTest::mouseClick(blank, Qt::LeftButton);
    QCOMPARE(digits.count() + deletes.count(), 0);
    // Ten digits, the delete key and the blank one make 12.
    QCOMPARE(keypad.findChildren<QPushButton*>().size(), 12);
}

void TestPinWidgets::dotsFollowDigits_data()
{
    QTest::addColumn<int>("digits");
    for (int n = 0; n <= 4; ++n)
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

// For 2 digits the dots 0 and 1 have the primary colour and the dots 2 and 3 the plain one. The
// size follows from one cell of 2 x 12 + 2 x 8 = 40 for each of the four dots, giving 160 by 40.
void TestPinWidgets::dotsFollowDigits()
{
    QFETCH(int, digits);
    PinDots dots;
    const QColor primary(0x7D469F), plain(0xCCCCCC);
    dots.setColors(primary, plain);
    dots.setFilled(digits);
    for (int i = 0; i < PinDots::kCount; ++i)
        QCOMPARE(dots.dotColor(i), i < digits ? primary : plain);
    // Four dots of radius 12 with 8 on each side.
    QCOMPARE(dots.sizeHint(), QSize(160, 40));
}

namespace {

// The cubic (0.42, 0, 0.58, 1) at its own parameter s: time x(s), progress c(s).
double bezierTime(double s)
{
    // At s = 0.5 the terms are 0.1575 + 0.2175 + 0.125 = 0.5, so the middle of the parameter is
    // also the middle of the time.
    return 3 * (1 - s) * (1 - s) * s * 0.42 + 3 * (1 - s) * s * s * 0.58 + s * s * s;
}

// The two inner control values are 0 and 1, which is why the term with (1 - s) squared drops out.
double bezierProgress(double s)
{
    return 3 * (1 - s) * s * s + s * s * s;
}

// The time at which the curve has reached the progress c.
double timeAtProgress(double c)
{
    // Finds s by halving the interval, which works because the progress rises steadily from 0 to 1
    // with s. It expects c within that range.
    double low = 0, high = 1;
    // Sixty halvings narrow the interval to about 1e-18, far below the tolerance of the test.
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (bezierProgress(mid) < c ? low : high) = mid;
    }
    return bezierTime((low + high) / 2);
}

// Every place a widget is moved to.
class MoveRecorder : public QObject {
public:
    // Watches from outside through an event filter, so the widget under test needs no change.
    explicit MoveRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QList<int> xs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // When a Move event arrives the widget already has its new position, so x() is the place
        // it was moved to.
        if (event->type() == QEvent::Move)
            xs.append(static_cast<QWidget*>(watched)->x());
        // Lets the event go on to the widget as usual.
        return false;
    }
};

} // namespace

void TestPinWidgets::shakeCurve_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("offset");
    QTest::newRow("start") << 0.0 << 0.0;
    // The symmetric curve passes its middle at c = 0.5, where sin(2 pi) = 0.
    QTest::newRow("middle") << 0.5 << 0.0;
    QTest::newRow("end") << 1.0 << 0.0;
    // The four extremes of two full swings: 20 x sin(4 pi c) at c = 1/8,
    // 3/8, 5/8, 7/8. Another frequency, amplitude or curve misses them.
    QTest::newRow("first swing right") << timeAtProgress(0.125) << 20.0;
    // At c = 3/8 the sine is that of 3 pi / 2, which is -1, hence -20.
    QTest::newRow("first swing left") << timeAtProgress(0.375) << -20.0;
    QTest::newRow("second swing right") << timeAtProgress(0.625) << 20.0;
    QTest::newRow("second swing left") << timeAtProgress(0.875) << -20.0;
    // Between them: a quarter of the way, c = 1/4, back through the middle.
    QTest::newRow("first crossing") << timeAtProgress(0.25) << 0.0;
    // A point that is neither an extreme nor a crossing: 20 x sin(120 degrees) is about 17.3.
    QTest::newRow("a sixth") << timeAtProgress(1.0 / 6) << 20.0 * std::sin(4 * M_PI / 6);
}

void TestPinWidgets::shakeCurve()
{
    QFETCH(double, t);
    QFETCH(double, offset);
    QVERIFY2(qAbs(ShakeText::offsetAt(t) - offset) < 0.05,
             qPrintable(QStringLiteral("offset %1 at t %2").arg(ShakeText::offsetAt(t)).arg(t)));
    // The curve is the cubic (0.42, 0, 0.58, 1), not Qt's polynomial InOutCubic.
    const QEasingCurve curve = ShakeText::curve();
    // At a quarter of the time Qt's polynomial gives 4 x 0.25 cubed = 0.0625, while this cubic is
    // at about 0.129. The gap is well above the 0.01 asked for.
    QVERIFY(qAbs(curve.valueForProgress(0.25) - QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(0.25)) > 0.01);
    QVERIFY(curve.valueForProgress(0.25) < 0.5 && curve.valueForProgress(0.75) > 0.5);
}

// Lets the animation run in real time and checks that it moves the label both ways and leaves it
// where it was.
void TestPinWidgets::shakeComesToRest()
{
    ShakeText text;
    text.resize(300, 40);
    text.show();
    text.setText(QStringLiteral("PIN Incorrecto"));
    text.shake();
    QVERIFY(text.isShaking());
    // The text itself moves, both ways, while it shakes.
    MoveRecorder moves(text.label());
    QTRY_VERIFY_WITH_TIMEOUT(!text.isShaking(), 5000);
    QCOMPARE(text.currentOffset(), 0.0);
    QVERIFY(!moves.xs.isEmpty());
    // Half the amplitude of 20 is asked for, because the label moves in steps and may skip the
    // exact peak.
    QVERIFY(*std::max_element(moves.xs.cbegin(), moves.xs.cend()) >= 10);
    QVERIFY(*std::min_element(moves.xs.cbegin(), moves.xs.cend()) <= -10);
    QCOMPARE(text.label()->x(), 0);
}

QTEST_MAIN(TestPinWidgets)
#include "test_pin_widgets.moc"

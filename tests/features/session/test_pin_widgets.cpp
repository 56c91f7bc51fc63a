#include "features/session/pin/presentation/pin_dots.h"
#include "features/session/pin/presentation/pin_keypad.h"
#include "features/session/pin/presentation/shake_text.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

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
    for (int d = 0; d <= 9; ++d)
        QTest::newRow(qPrintable(QString::number(d))) << QStringLiteral("pinKey%1").arg(d) << QString::number(d);
    QTest::newRow("backspace") << QStringLiteral("pinKeyDelete") << QString();
}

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
    QCOMPARE(keypad.findChildren<QPushButton*>().size(), 12);
}

void TestPinWidgets::dotsFollowDigits_data()
{
    QTest::addColumn<int>("digits");
    for (int n = 0; n <= 4; ++n)
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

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

void TestPinWidgets::shakeCurve_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("offset");
    QTest::newRow("start") << 0.0 << 0.0;
    // The symmetric curve passes its middle at c = 0.5, where sin(2 pi) = 0.
    QTest::newRow("middle") << 0.5 << 0.0;
    QTest::newRow("end") << 1.0 << 0.0;
}

void TestPinWidgets::shakeCurve()
{
    QFETCH(double, t);
    QFETCH(double, offset);
    QVERIFY(qAbs(ShakeText::offsetAt(t) - offset) < 1e-6);
    // The curve is the cubic (0.42, 0, 0.58, 1), not Qt's polynomial InOutCubic.
    const QEasingCurve curve = ShakeText::curve();
    QVERIFY(qAbs(curve.valueForProgress(0.25) - QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(0.25)) > 0.01);
    QVERIFY(curve.valueForProgress(0.25) < 0.5 && curve.valueForProgress(0.75) > 0.5);
}

void TestPinWidgets::shakeComesToRest()
{
    ShakeText text;
    text.resize(300, 40);
    text.show();
    text.setText(QStringLiteral("PIN Incorrecto"));
    text.shake();
    QVERIFY(text.isShaking());
    QTRY_VERIFY_WITH_TIMEOUT(!text.isShaking(), 5000);
    QCOMPARE(text.currentOffset(), 0.0);
    QCOMPARE(text.label()->x(), 0);
}

QTEST_MAIN(TestPinWidgets)
#include "test_pin_widgets.moc"

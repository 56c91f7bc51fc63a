/*
 * Checks how colour texts turn into colours and which text colour goes on top of them. Each _data
 * slot fills a table, and Qt Test runs the slot of the same name without the suffix once per row,
 * so the QFETCH names and types must match the columns. Results are compared as whole ARGB values,
 * which makes a wrong alpha fail as surely as a wrong hue.
 */
#include "ui/theme/color_from_hex.h"

#include <QTest>

// The colour texts of articles and categories.
class TestColorFromHex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void color_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("argb");
        QTest::newRow("empty: default grey") << "" << QRgb(0xFF9E9E9E);
        QTest::newRow("six digits") << "#1E88E5" << QRgb(0xFF1E88E5);
        QTest::newRow("six digits without #") << "1E88E5" << QRgb(0xFF1E88E5);
        QTest::newRow("lower case") << "#00ff00" << QRgb(0xFF00FF00);
        QTest::newRow("eight digits keep their alpha") << "#801E88E5" << QRgb(0x801E88E5);
        QTest::newRow("eight digits without #") << "7F00FF00" << QRgb(0x7F00FF00);
        QTest::newRow("three digits mean six") << "#FFF" << QRgb(0xFFFFFFFF);
        // Each digit is written twice, so 1a3 becomes 11AA33 with full alpha.
        QTest::newRow("three digits, each doubled") << "#1a3" << QRgb(0xFF11AA33);
        QTest::newRow("not hex: default grey") << "#GGGGGG" << QRgb(0xFF9E9E9E);
        QTest::newRow("a name: default grey") << "red" << QRgb(0xFF9E9E9E);
        QTest::newRow("blank inside: default grey") << "#1E 8E5" << QRgb(0xFF9E9E9E);
        // Dropping one # leaves "#FFF", which still holds a character that is no hex digit.
        QTest::newRow("only the first # goes") << "##FFF" << QRgb(0xFF9E9E9E);
        QTest::newRow("five digits: default grey") << "#12345" << QRgb(0xFF9E9E9E);
        QTest::newRow("a lone #: default grey") << "#" << QRgb(0xFF9E9E9E);
    }
    void color()
    {
        QFETCH(QString, text);
        QFETCH(QRgb, argb);
        QCOMPARE(colorFromHex(text).rgba(), argb);
    }

    void textColor_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QRgb>("text");
        QTest::newRow("white takes black") << "#FFFFFF" << QRgb(0xFF000000);
        QTest::newRow("yellow takes black") << "#FFEB3B" << QRgb(0xFF000000);
        QTest::newRow("blue takes white") << "#1E88E5" << QRgb(0xFFFFFFFF);
        // The empty text goes through colorFromHex first, so the background judged here is 9E9E9E.
        QTest::newRow("default grey takes white") << "" << QRgb(0xFFFFFFFF);
        QTest::newRow("black takes white") << "#000" << QRgb(0xFFFFFFFF);
    }
    void textColor()
    {
        QFETCH(QString, background);
        QFETCH(QRgb, text);
        QCOMPARE(textColorOn(colorFromHex(background)).rgba(), text);
    }
};

QTEST_GUILESS_MAIN(TestColorFromHex)
#include "test_color_from_hex.moc"

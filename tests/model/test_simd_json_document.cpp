#include "model/json/simd_json_document.h"

#include <QtTest>

class TestSimdJsonDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesNumbersReadOtherwiseWherever_data();
    void refusesNumbersReadOtherwiseWherever();
    // A large text is looked at on another core while it is parsed.
    void refusesNumbersReadOtherwiseInALargeText_data() { refusesNumbersReadOtherwiseWherever_data(); }
    void refusesNumbersReadOtherwiseInALargeText();
};

void TestSimdJsonDocument::refusesNumbersReadOtherwiseWherever_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("refused");

    // simdjson itself reads every one of these; only the look before it
    // refuses the numbers.
    QTest::newRow("twenty digits") << QByteArray("12345678901234567890") << true;
    QTest::newRow("nineteen digits") << QByteArray("1234567890123456789") << false;
    QTest::newRow("digits split by a point") << QByteArray("1234567890.1234567890") << false;
    QTest::newRow("three-digit exponent") << QByteArray("1.5E100") << true;
    QTest::newRow("signed three-digit exponent") << QByteArray("2e-100") << true;
    QTest::newRow("two-digit exponent") << QByteArray("2e-10") << false;
    QTest::newRow("twenty digits in a text") << QByteArray("\"12345678901234567890\"") << false;
    QTest::newRow("exponent in a text") << QByteArray("\"1.5e+100\"") << false;
    QTest::newRow("after an escaped quote") << QByteArray(R"("a\"1e100")") << false;
    QTest::newRow("after an escaped backslash") << QByteArray(R"("a\\",1e100)") << true;
    QTest::newRow("after a long text") << "\"" + QByteArray(150, 'x') + "\",1e100" << true;
}

void TestSimdJsonDocument::refusesNumbersReadOtherwiseWherever()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, refused);

    // Wherever it falls against the 64-byte blocks of the quick look.
    for (int blanks = 0; blanks <= 140; ++blanks) {
        const QByteArray text = "{\"data\":[" + QByteArray(blanks, ' ') + value + "]}";
        QVERIFY2((SimdJsonDocument::parse(text) == nullptr) == refused, text.constData());
    }
}

void TestSimdJsonDocument::refusesNumbersReadOtherwiseInALargeText()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, refused);

    QByteArray filler;
    for (int i = 0; i < 200000; ++i)
        filler += "\"text\",";
    for (const QByteArray& text : {"{\"data\":[" + value + "," + filler + "0]}", "{\"data\":[" + filler + value + "]}"}) {
        QVERIFY(text.size() > (1 << 20));
        const auto document = SimdJsonDocument::parse(text);
        QCOMPARE(document == nullptr, refused);
        if (document)
            QVERIFY(document->root().isObject());
    }
}

QTEST_GUILESS_MAIN(TestSimdJsonDocument)
#include "test_simd_json_document.moc"

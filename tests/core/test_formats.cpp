/*
 * Checks how dates and money are written as text and how a typed decimal is read back. Most tests
 * are pairs: a _data slot fills a table and the slot of the same name compares one row with the
 * formatter's result. The rows concentrate on edges, such as noon and midnight, binary noise in
 * doubles, signs, and texts that must be refused. The three money formatters differ on purpose in
 * decimals and grouping, so their tables are not interchangeable.
 */
#include "core/formats/date_format.h"
#include "core/formats/decimal_text.h"
#include "core/formats/money_format.h"

#include <QTest>
#include <QTimeZone>

// Lets QTest keep the enum in a table column; the macro must stand at global scope, before
// addColumn() uses it.
Q_DECLARE_METATYPE(UiDateFormats)

class TestFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatDate_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<UiDateFormats>("format");
        QTest::addColumn<QString>("expected");
        // An hour after noon, so the rows below also check the conversion to twelve hours: 21:05
        // becomes 09:05 PM.
        const QDateTime evening(QDate(2025, 3, 3), QTime(21, 5));
        QTest::newRow("header") << evening << UiDateFormats::headerDateFormat << "lunes, 03 marzo 2025";
        QTest::newRow("simple") << evening << UiDateFormats::simpleDateFormat << "03/03/2025";
        QTest::newRow("hour") << evening << UiDateFormats::hourFormat << "09:05 PM";
        QTest::newRow("date time") << evening << UiDateFormats::dateTimeFormat << "03/03/2025 09:05 PM";
        // Hour 0 must be written as 12 AM, and 12 stays 12 but turns to PM; taking the hour modulo
        // 12 alone would give 00 for both.
        QTest::newRow("midnight") << QDateTime(QDate(2025, 3, 3), QTime(0, 0)) << UiDateFormats::hourFormat << "12:00 AM";
        QTest::newRow("noon") << QDateTime(QDate(2025, 3, 3), QTime(12, 0)) << UiDateFormats::hourFormat << "12:00 PM";
        QTest::newRow("one after noon") << QDateTime(QDate(2025, 3, 3), QTime(13, 7)) << UiDateFormats::hourFormat << "01:07 PM";
        QTest::newRow("december sunday") << QDateTime(QDate(2024, 12, 29), QTime(8, 0))
                                         << UiDateFormats::headerDateFormat << "domingo, 29 diciembre 2024";
    }
    void formatDate()
    {
        QFETCH(QDateTime, when);
        QFETCH(UiDateFormats, format);
        QFETCH(QString, expected);
        // The :: is needed: inside the class, the slot of the same name hides the free function.
        QCOMPARE(::formatDate(when, format), expected);
    }

    // Pattern letters are replaced and the points, slash, blanks and hyphen between them pass
    // through unchanged.
    void otherLettersAreCopied()
    {
        const QDateTime when(QDate(2025, 7, 4), QTime(9, 30));
        QCOMPARE(formatDateWithPattern(when, u"dd.MM.yyyy / hh-mm"), QStringLiteral("04.07.2025 / 09-30"));
    }

    void defaultIsSimpleDate()
    {
        QCOMPARE(::formatDate(QDateTime(QDate(2025, 1, 9), QTime(10, 0))), QStringLiteral("09/01/2025"));
    }

    // The date-time is written in its own zone; the caller converts first.
    void writesInOwnZone()
    {
        const QDateTime utc(QDate(2025, 3, 4), QTime(2, 30), QTimeZone::utc());
        // 02:30 UTC is 20:30 of the day before in Mexico City, six hours behind, so the expected
        // date changes along with the hour. The zone is looked up by name in the time zone data.
        const QDateTime mexico = utc.toTimeZone(QTimeZone("America/Mexico_City"));
        QCOMPARE(::formatDate(utc, UiDateFormats::dateTimeFormat), QStringLiteral("04/03/2025 02:30 AM"));
        QCOMPARE(::formatDate(mexico, UiDateFormats::dateTimeFormat), QStringLiteral("03/03/2025 08:30 PM"));
    }

    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "$0.00";
        QTest::newRow("groups") << 1234567.5 << "$1,234,567.50";
        QTest::newRow("three digits") << 999.99 << "$999.99";
        QTest::newRow("thousand") << 1000.0 << "$1,000.00";
        // The double nearest to 1.005 lies slightly below it, so rounding its exact binary value
        // to cents would give $1.00.
        QTest::newRow("half cent up despite binary noise") << 1.005 << "$1.01";
        QTest::newRow("sum noise") << (0.1 + 0.2) << "$0.30";
        QTest::newRow("negative") << -1234.5 << "-$1,234.50";
        QTest::newRow("largest input") << 999999.99 << "$999,999.99";
        // Rounds to zero cents, and the sign must go with them: "-$0.00" would be wrong.
        QTest::newRow("tiny negative rounds to zero") << -0.001 << "$0.00";
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(formatMoney(amount), expected);
    }

    // One decimal while the amount has no more; its cents otherwise.
    void moneyShort_data()
    {
        // Whole cents go in, so no rounding takes place: 49345 splits into 493 and 45.
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cents") << qint64(49345) << "$493.45";
        QTest::newRow("cents, not rounded up") << qint64(12345) << "$123.45";
        // The cents are 50 and their last zero is dropped. With 05, as in the row of groups, both
        // digits must stay.
        QTest::newRow("one decimal") << qint64(15050) << "$150.5";
        QTest::newRow("whole") << qint64(15000) << "$150.0";
        QTest::newRow("zero") << qint64(0) << "$0.0";
        QTest::newRow("one cent") << qint64(1) << "$0.01";
        QTest::newRow("groups") << qint64(123456705) << "$1,234,567.05";
        QTest::newRow("groups, one decimal") << qint64(123456750) << "$1,234,567.5";
        QTest::newRow("negative") << qint64(-49345) << "-$493.45";
    }
    void moneyShort()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, expected);
        QCOMPARE(formatMoneyCentsShort(cents), expected);
    }

    void shortest_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one decimal") << 125.5 << "$125.5";
        QTest::newRow("whole") << 100.0 << "$100.0";
        QTest::newRow("cents") << 0.01 << "$0.01";
        // Unlike the other two formatters, this one puts no commas between thousands.
        QTest::newRow("no grouping") << 12345.25 << "$12345.25";
        QTest::newRow("zero") << 0.0 << "$0.0";
        // Many number-to-text conversions switch to an exponent at this size. The amount is also
        // beyond a 64-bit integer, which ends near 9.2e18.
        QTest::newRow("large stays fixed") << 1e21 << "$1000000000000000000000.0";
    }
    void shortest()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(formatShortestMoney(amount), expected);
    }

    // Plain decimal notation only. Digits may be missing on one side of the point but not on both,
    // and the value in the refused rows is a filler that is not compared.
    void parseDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.50" << true << 12.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("lone minus") << "-" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        QTest::newRow("thousands") << "1,000" << false << 0.0;
        QTest::newRow("nan") << "NaN" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("blank around") << " 5" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void parseDecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto parsed = parseDecimalText(text);
        // A mismatch leaves the function here, so the optional is read below only when it holds a
        // value.
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, value);
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"

/*
 * Covers the two steps that turn a QString into printable lines: Cp1252Encoder::encode() maps it
 * to one byte per printed character, and wrapText() breaks such bytes to a width. Wrapping counts
 * bytes, so it gives right widths only on text that is already encoded. What the code page lacks
 * is replaced by its nearest plain form, by a question mark, or by nothing, and controls turn into
 * blanks so that text cannot act as printer commands.
 */
#include "platform/escpos/cp1252_encoder.h"
#include "platform/escpos/text_wrap.h"

#include <QTest>

// Text on its way to the printer: encoded to Windows-1252, and broken into
// the lines of a column.
class TestEscPosEncoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodesToWindows1252_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QStringLiteral("Total $1.50") << QByteArray("Total $1.50");
        QTest::newRow("spanish") << QStringLiteral("¿Año? ¡Sí! ñÑ áéíóú ü ÁÉÍÓÚ Ü")
                                 << QByteArray("\xBF" "A\xF1o? \xA1S\xED! \xF1\xD1 \xE1\xE9\xED\xF3\xFA \xFC \xC1\xC9\xCD\xD3\xDA \xDC");
        QTest::newRow("euro, quotes, dashes, bullet") << QStringLiteral("€ “a” ‘b’ – — … •")
                                                       << QByteArray("\x80 \x93" "a\x94 \x91" "b\x92 \x96 \x97 \x85 \x95");
        QTest::newRow("no-break space and degree") << QStringLiteral("20\u00A0°C") << QByteArray("20\xA0\xB0" "C");
        // Each letter is judged by itself: ó exists in the page and keeps its accent, while Ł, ź
        // and ő fall back to their base letters.
        QTest::newRow("accents the page lacks") << QStringLiteral("Łódź Győr") << QByteArray("L\xF3" "dz Gyor");
        QTest::newRow("hyphens and minus") << QStringLiteral("a‐b‑c‒d−e") << QByteArray("a-b-c-d-e");
        QTest::newRow("primes") << QStringLiteral("5′ 3″") << QByteArray("5' 3\"");
        QTest::newRow("ligature") << QStringLiteral("ﬁlete") << QByteArray("filete");
        // Keyboards and pasted text may give a letter and its accent apart.
        QTest::newRow("decomposed accents") << QStringLiteral("Cafe\u0301 an\u0303o U\u0308")
                                            << QByteArray("Caf\xE9 a\xF1o \xDC");
        // No composed form exists for this pair, so the accent is dropped without a question mark
        // and the letter is kept.
        QTest::newRow("accent on a letter the page lacks it for") << QStringLiteral("q\u0301x") << QByteArray("qx");
        // The emoji takes two QChars in the string, so encoding QChar by QChar would print two
        // marks.
        QTest::newRow("emoji is one question mark") << QStringLiteral("Taco 🌮!") << QByteArray("Taco ?!");
        QTest::newRow("letter beyond the basic plane") << QStringLiteral("\U0001D400bc") << QByteArray("Abc");
        QTest::newRow("chinese") << QStringLiteral("中") << QByteArray("?");
        // Half of a surrogate pair is no character, yet it must still give one byte.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        QTest::newRow("zero-width characters vanish") << QStringLiteral("a\u200Bb\uFEFF") << QByteArray("ab");
        // Comments typed with line breaks or pasted commands print as text.
        QTest::newRow("controls become blanks") << QStringLiteral("a\tb\nc\x1b@d\x1d" "V0")
                                                << QByteArray("a b c @d V0");
        QTest::newRow("C1 controls become blanks") << QStringLiteral("x") + QChar(0x9B) + QChar(0x7F) << QByteArray("x  ");
    }
    void encodesToWindows1252()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp1252Encoder::encode(text), bytes);
    }

    // Runs all code points below U+3000 through the encoder as a single string, so combining marks
    // also meet the character before them.
    void encodedTextHasNoControlBytes()
    {
        QString everything;
        for (char32_t c = 0; c < 0x3000; ++c) {
            if (!QChar::isSurrogate(c))
                everything += QString::fromUcs4(&c, 1);
        }
        const QByteArray encoded = Cp1252Encoder::encode(everything);
        for (const char byte : encoded) {
            // char may be signed, in which case ñ (0xF1) would compare as negative and fail the
            // lower bound.
            const auto b = quint8(byte);
            // The five values from 0x81 to 0x9D are the ones Windows-1252 leaves unassigned. Their
            // neighbours are allowed because they print, such as the euro at 0x80.
            QVERIFY2(b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D,
                     qPrintable(QString::number(b, 16)));
        }
    }

    void wraps_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("fits") << QByteArray("Total") << 10 << QList<QByteArray>{"Total"};
        QTest::newRow("exactly the width") << QByteArray("abcde") << 5 << QList<QByteArray>{"abcde"};
        QTest::newRow("breaks at the last blank that fits") << QByteArray("Sin cebolla bien dorada") << 11
                                                            << QList<QByteArray>{"Sin cebolla", "bien dorada"};
        // The blank that causes the break needs no room on the line, so a word may fill the width
        // exactly.
        QTest::newRow("blank right after the width") << QByteArray("abc def") << 3 << QList<QByteArray>{"abc", "def"};
        QTest::newRow("long word is cut, nothing lost") << QByteArray("Supercalifragilistic") << 8
                                                        << QList<QByteArray>{"Supercal", "ifragili", "stic"};
        QTest::newRow("first line keeps its indentation") << QByteArray("  **Sin crema por favor") << 10
                                                          << QList<QByteArray>{"  **Sin", "crema por", "favor"};
        // Leading blanks do not count as a place to break, or the first line would come out empty.
        // They use up 3 of the 6 characters, and the word is cut after "abc".
        QTest::newRow("indentation then a long word") << QByteArray("   abcdefghij") << 6
                                                      << QList<QByteArray>{"   abc", "defghi", "j"};
        // The whole run of blanks goes at the break; none is carried over to indent the next line.
        QTest::newRow("run of blanks at a break") << QByteArray("aa    bb") << 3 << QList<QByteArray>{"aa", "bb"};
        QTest::newRow("empty text is one empty line") << QByteArray() << 5 << QList<QByteArray>{""};
        // Taking zero literally would put no character on a line and never reach the end of the
        // text.
        QTest::newRow("width below one counts as one") << QByteArray("abc") << 0 << QList<QByteArray>{"a", "b", "c"};
    }
    void wraps()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(wrapText(text, width), lines);
    }
};

QTEST_GUILESS_MAIN(TestEscPosEncoding)
#include "test_escpos_encoding.moc"

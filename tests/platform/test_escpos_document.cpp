/*
 * Checks the ESC/POS writer at two levels: exact bytes for the single commands and for the order a
 * document sends them in, and laid-out lines for wrapping and columns. Layout tests either ask
 * RowComposer directly or write a document and read it back through DecodedDocument. A document
 * remembers its style and code table from one call to the next, so the order of calls inside a
 * test is part of what it expects. The layout numbers rest on lines of 32, 42 and 48 characters
 * for 58, 72 and 80 mm, shared out in twelfths.
 */
#include "platform/escpos/escpos_commands.h"
#include "platform/escpos/escpos_document.h"
#include "platform/escpos/row_composer.h"
#include "support/escpos_decoder.h"

#include <QTest>

// Lets the data tables hold a PaperGeometry. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(PaperGeometry)

namespace {

// The printed text of a composed row line.
QByteArray joined(const RowLine& line)
{
    QByteArray out;
    for (const RowSegment& segment : line)
        out += segment.text;
    return out;
}

// The bytes written after the document's reset.
QByteArray body(const EscPosDocument& document)
{
    // The reset is the two bytes ESC and @, so the tests that use this compare only what their own
    // calls added.
    return document.bytes().mid(2);
}

} // namespace

// The document writer: commands, styles sent only when they change, lines
// broken to the paper, and rows of columns.
class TestEscPosDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commandBytes_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("reset") << EscPosCommands::initialize() << QByteArray("\x1b@");
        QTest::newRow("code table") << EscPosCommands::selectCodeTable(16) << QByteArray("\x1bt\x10");
        // The literal is split because a hex escape swallows every hex digit after it: "\x1ba"
        // would be read as one oversized escape. The same goes for the E and d commands below.
        QTest::newRow("centre") << EscPosCommands::justification(TextAlign::center) << QByteArray("\x1b" "a\x01");
        QTest::newRow("right") << EscPosCommands::justification(TextAlign::right) << QByteArray("\x1b" "a\x02");
        QTest::newRow("bold") << EscPosCommands::emphasis(true) << QByteArray("\x1b" "E\x01");
        // The explicit length keeps the final zero byte, at which the plain constructor would
        // stop.
        QTest::newRow("not bold") << EscPosCommands::emphasis(false) << QByteArray("\x1b" "E\x00", 3);
        QTest::newRow("underline") << EscPosCommands::underline(true) << QByteArray("\x1b-\x01");
        QTest::newRow("normal size") << EscPosCommands::characterSize(1, 1) << QByteArray("\x1d!\x00", 3);
        // Each factor is sent as one less, width in the high four bits and height in the low four:
        // (2 - 1) * 16 + (5 - 1) = 0x14.
        QTest::newRow("width 2 height 5") << EscPosCommands::characterSize(2, 5) << QByteArray("\x1d!\x14");
        // Both ends are clamped: width 9 becomes 8 and height 0 becomes 1, which gives 7 * 16 + 0
        // = 0x70.
        QTest::newRow("sizes beyond 8 stop at 8") << EscPosCommands::characterSize(9, 0) << QByteArray("\x1d!\x70");
        QTest::newRow("double-byte off") << EscPosCommands::cancelDoubleByte() << QByteArray("\x1c.");
        QTest::newRow("feed 2") << EscPosCommands::feedLines(2) << QByteArray("\x1b" "d\x02");
        // The five line feeds belong to the cut command itself, so a caller need not feed the last
        // printed lines past the blade first.
        QTest::newRow("full cut") << EscPosCommands::cut(PaperCutMode::full) << QByteArray("\n\n\n\n\n\x1dV0");
        QTest::newRow("partial cut") << EscPosCommands::cut(PaperCutMode::partial) << QByteArray("\n\n\n\n\n\x1dV1");
        // The pin and both pulse times go out as the ASCII digits 0, 3 and 0, not as binary
        // values.
        QTest::newRow("pulse pin 2") << EscPosCommands::drawerPulse(CashDrawerPin::pin2) << QByteArray("\x1bp030");
        QTest::newRow("pulse pin 5") << EscPosCommands::drawerPulse(CashDrawerPin::pin5) << QByteArray("\x1bp130");
        // The width counts bytes, not dots, and is sent low byte first: 300 = 0x012c gives 2c 01,
        // then 2 rows give 02 00. The data must hold width times rows, here 600 bytes. The header
        // contains zeros, hence its explicit length of 8.
        QTest::newRow("raster band") << EscPosCommands::rasterBand(300, 2, QByteArray(600, '\xff'))
                                     << QByteArray("\x1dv0\x00\x2c\x01\x02\x00", 8) + QByteArray(600, '\xff');
    }
    void commandBytes()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, bytes);
        QCOMPARE(command, bytes);
    }

    void startsWithReset()
    {
        QCOMPARE(EscPosDocument(PaperGeometry::mm80()).bytes(), QByteArray("\x1b@"));
    }

    void textSendsOnlyTheStyleThatChanges()
    {
        EscPosDocument document(PaperGeometry::mm80());
        document.text(QStringLiteral("Hola"), {.bold = true, .align = TextAlign::center});
        document.text(QStringLiteral("Otra"), {.bold = true, .align = TextAlign::center});
        document.text(QStringLiteral("Fin"));
        // Alignment and bold go out before the first line, are left out for the second, which has
        // the same style, and are switched back for the third, which has the default one.
        // Cancelling double-byte mode is not a style and comes before every line. The length of 32
        // is 13 + 7 + 12 bytes and is needed because of the zeros.
        QCOMPARE(body(document), QByteArray("\x1b" "a\x01\x1b" "E\x01\x1c.Hola\n"
                                            "\x1c.Otra\n"
                                            "\x1b" "a\x00\x1b" "E\x00\x1c.Fin\n", 32));
    }

    void codeTableIsRepeatedOnEveryLineOnceSelected()
    {
        EscPosDocument document(PaperGeometry::mm58());
        document.text(QStringLiteral("a"));
        document.selectCodeTable();
        document.text(QStringLiteral("ñ"));
        document.row({{6, QStringLiteral("b"), {}}, {6, QStringLiteral("c"), {}}});
        // The first line has no code table because none was selected yet. The table then appears
        // twice in a row: once from selectCodeTable() itself and once at the start of the next
        // line. In the row, 6 of 12 columns take 16 of the 32 characters, so "b" is followed by 15
        // blanks, and nothing pads the line after "c".
        QCOMPARE(body(document), QByteArray("\x1c.a\n\x1bt\x10\x1bt\x10\x1c.\xf1\n\x1bt\x10\x1c." "b" + QByteArray(15, ' ') + "c\n"));
    }

    // The text has 45 characters, so it fits the 48 of 80 mm. At 58 mm the first 27 fit, but
    // "morada" would bring the line to 34, over 32. Double width halves the room: 42 / 2 = 21
    // letters, so "cebolla" no longer fits behind the first 19.
    void textIsBrokenToThePaperAtItsWidth_data()
    {
        QTest::addColumn<PaperGeometry>("paper");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        const QString text = QStringLiteral("Cochinita pibil con cebolla morada y habanero");
        QTest::newRow("80 mm") << PaperGeometry::mm80() << 1 << QStringList{text};
        QTest::newRow("58 mm") << PaperGeometry::mm58() << 1
                               << QStringList{"Cochinita pibil con cebolla", "morada y habanero"};
        QTest::newRow("72 mm, double width") << PaperGeometry::mm72() << 2
                                             << QStringList{"Cochinita pibil con", "cebolla morada y", "habanero"};
    }
    void textIsBrokenToThePaperAtItsWidth()
    {
        QFETCH(PaperGeometry, paper);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        EscPosDocument document(paper);
        document.text(QStringLiteral("Cochinita pibil con cebolla morada y habanero"), {.width = width});
        const DecodedDocument decoded = DecodedDocument::decode(document.bytes());
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        QCOMPARE(decoded.lineWords(), lines);
        for (const DecodedItem& line : decoded.lines())
            QCOMPARE(line.textWidth(), width);
    }

    void ruleSpansThePaper_data()
    {
        QTest::addColumn<PaperGeometry>("paper");
        QTest::addColumn<int>("dashes");
        QTest::newRow("58 mm") << PaperGeometry::mm58() << 32;
        QTest::newRow("72 mm") << PaperGeometry::mm72() << 42;
        QTest::newRow("80 mm") << PaperGeometry::mm80() << 48;
    }
    void ruleSpansThePaper()
    {
        QFETCH(PaperGeometry, paper);
        QFETCH(int, dashes);
        EscPosDocument document(paper);
        document.rule();
        QCOMPARE(DecodedDocument::decode(document.bytes()).lineWords(), QStringList{QString(dashes, u'-')});
    }

    void blankLinesAndFeeds()
    {
        EscPosDocument document(PaperGeometry::mm80());
        // Zero and negative counts must write nothing at all, not even a style change.
        document.blankLines(0);
        document.blankLines(-1);
        QCOMPARE(body(document), QByteArray());
        document.blankLines(3);
        document.feed(2);
        QCOMPARE(body(document), QByteArray("\n\n\n\x1b" "d\x02"));
    }

    void columnSpansFillTheLine_data()
    {
        QTest::addColumn<PaperGeometry>("paper");
        QTest::newRow("58 mm") << PaperGeometry::mm58();
        QTest::newRow("72 mm") << PaperGeometry::mm72();
        QTest::newRow("80 mm") << PaperGeometry::mm80();
    }
    // 32 and 42 do not divide by 12, so single columns differ in width by rounding. spanOf() takes
    // the starting column as well as the count, and wherever the line is divided the parts must
    // add up to the full line; otherwise right-aligned amounts would miss the paper's edge.
    void columnSpansFillTheLine()
    {
        QFETCH(PaperGeometry, paper);
        const RowComposer composer(paper);
        for (int first = 1; first < 12; ++first)
            QCOMPARE(composer.spanOf(0, first) + composer.spanOf(first, 12 - first), paper.charsPerLine);
        int sum = 0;
        for (int i = 0; i < 12; ++i)
            sum += composer.spanOf(i, 1);
        QCOMPARE(sum, paper.charsPerLine);
    }

    void rows_data()
    {
        QTest::addColumn<PaperGeometry>("paper");
        QTest::addColumn<QList<RowColumn>>("columns");
        QTest::addColumn<QList<QByteArray>>("lines");
        const TextStyle right{.align = TextAlign::right};
        QTest::newRow("label and amount, 80 mm")
            << PaperGeometry::mm80() << QList<RowColumn>{{8, "Total", {}}, {4, "$613.00", right}}
            << QList<QByteArray>{"Total" + QByteArray(36, ' ') + "$613.00"};
        QTest::newRow("label and amount, 58 mm")
            << PaperGeometry::mm58() << QList<RowColumn>{{8, "Total", {}}, {4, "$613.00", right}}
            << QList<QByteArray>{"Total" + QByteArray(20, ' ') + "$613.00"};
        QTest::newRow("label and amount, 72 mm")
            << PaperGeometry::mm72() << QList<RowColumn>{{8, "Total", {}}, {4, "$613.00", right}}
            << QList<QByteArray>{"Total" + QByteArray(30, ' ') + "$613.00"};
        // 8 of 12 columns give 21 of the 32 characters, and one stays blank before the next
        // column. The 22-character label therefore breaks after "caja", and the amount stays on
        // the first line.
        QTest::newRow("a long label continues in its column")
            << PaperGeometry::mm58() << QList<RowColumn>{{8, "Fondo de caja anterior", {}}, {4, "$500.00", right}}
            << QList<QByteArray>{"Fondo de caja" + QByteArray(12, ' ') + "$500.00", "anterior"};
        // Each column spans 16 characters. The first gives one up as the gap and holds 15, while
        // the last has no neighbour and uses all 16, which leaves 5 and 4 letters for the second
        // line.
        QTest::newRow("columns stay one blank apart")
            << PaperGeometry::mm58() << QList<RowColumn>{{6, QByteArray(20, 'a'), {}}, {6, QByteArray(20, 'b'), {}}}
            << QList<QByteArray>{QByteArray(15, 'a') + ' ' + QByteArray(16, 'b'), QByteArray(5, 'a') + QByteArray(11, ' ') + "bbbb"};
        // 3 of 12 columns are 8 characters, so the 13-character text splits into 8 and 5, and the
        // rest is right-aligned again behind 3 blanks.
        QTest::newRow("a long amount is cut, not lost")
            << PaperGeometry::mm58() << QList<RowColumn>{{9, "x", {}}, {3, "#12345-123456", right}}
            << QList<QByteArray>{"x" + QByteArray(23, ' ') + "#12345-1", QByteArray(24, ' ') + "   23456"};
        // 48 - 3 leaves 45 blanks. The odd one falls on the right, where trailing blanks are not
        // printed.
        QTest::newRow("centred in its column")
            << PaperGeometry::mm80() << QList<RowColumn>{{12, "abc", {.align = TextAlign::center}}}
            << QList<QByteArray>{QByteArray(22, ' ') + "abc"};
        QTest::newRow("signature in the last two thirds")
            << PaperGeometry::mm58() << QList<RowColumn>{{4, "", {}}, {8, "Firma del empleado", right}}
            << QList<QByteArray>{QByteArray(14, ' ') + "Firma del empleado"};
        QTest::newRow("empty row is an empty line")
            << PaperGeometry::mm80() << QList<RowColumn>{{6, "", {}}, {6, "", {}}} << QList<QByteArray>{""};
    }
    void rows()
    {
        QFETCH(PaperGeometry, paper);
        QFETCH(QList<RowColumn>, columns);
        QFETCH(QList<QByteArray>, lines);
        const std::optional<QList<RowLine>> composed = RowComposer(paper).compose(columns);
        QVERIFY(composed);
        QList<QByteArray> printed;
        for (const RowLine& line : *composed) {
            printed.append(joined(line));
            // Bytes can stand for paper columns here because no row of the table sets a width; a
            // double-width segment would take twice its size.
            QVERIFY(printed.last().size() <= paper.charsPerLine);
        }
        QCOMPARE(printed, lines);
    }

    // A double-width column takes two characters of the grid per letter;
    // the blanks that complete its span print at normal width.
    void doubleWidthColumnKeepsTheGrid()
    {
        // The first column spans 24 characters, of which 23 are usable beside the gap. That makes
        // 11 double letters, or 22 characters, and the 2 left over must be normal-width blanks,
        // since a double one could not fill an odd remainder. "LMN" moves to the next line.
        const std::optional<QList<RowLine>> composed = RowComposer(PaperGeometry::mm80())
            .compose({{6, QStringLiteral("ABCDEFGHIJKLMN"), {.width = 2}}, {6, QStringLiteral("x"), {.align = TextAlign::right}}});
        QVERIFY(composed);
        const RowLine& first = composed->first();
        QCOMPARE(first.size(), 3);
        QCOMPARE(first[0].text, QByteArray("ABCDEFGHIJK"));
        QCOMPARE(first[0].style.width, 2);
        QCOMPARE(first[1].text, QByteArray("  "));
        QCOMPARE(first[1].style.width, 1);
        QCOMPARE(first[2].text, QByteArray(23, ' ') + 'x');
    }

    void rowsOfOtherWidthsAreRefused_data()
    {
        QTest::addColumn<QList<RowColumn>>("columns");
        QTest::newRow("eleven") << QList<RowColumn>{{8, "a", {}}, {3, "b", {}}};
        QTest::newRow("thirteen") << QList<RowColumn>{{8, "a", {}}, {5, "b", {}}};
        // This row and the next do add up to 12, so checking the sum alone would let them through;
        // each width must be at least 1 as well.
        QTest::newRow("a zero width") << QList<RowColumn>{{0, "a", {}}, {12, "b", {}}};
        QTest::newRow("a negative width") << QList<RowColumn>{{-2, "a", {}}, {14, "b", {}}};
        QTest::newRow("no columns") << QList<RowColumn>{};
    }
    void rowsOfOtherWidthsAreRefused()
    {
        QFETCH(QList<RowColumn>, columns);
        EscPosDocument document(PaperGeometry::mm80());
        QVERIFY(!document.row(columns));
        // A refused row must leave the document untouched, so the check has to come before the
        // first byte is written.
        QCOMPARE(body(document), QByteArray());
    }

    void rowStylesPerColumn()
    {
        EscPosDocument document(PaperGeometry::mm58());
        QVERIFY(document.row({{8, QStringLiteral("Total"), {.bold = true, .height = 2}},
                              {4, QStringLiteral("$5.0"), {.align = TextAlign::right, .height = 2}}}));
        const DecodedDocument decoded = DecodedDocument::decode(document.bytes());
        QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
        const DecodedItem line = decoded.lines().first();
        // The line stays left-aligned for the printer although its second column is right-aligned:
        // columns are placed with blanks inside the text, which printer alignment would shift as a
        // whole.
        QCOMPARE(line.align, TextAlign::left);
        QCOMPARE(line.spans.size(), 2);
        QVERIFY(line.spans[0].bold);
        QCOMPARE(line.spans[0].height, 2);
        QVERIFY(!line.spans[1].bold);
        QCOMPARE(line.spans[1].height, 2);
        QVERIFY(line.text.endsWith(QStringLiteral("$5.0")));
        QCOMPARE(line.text.size(), 32);
    }
};

QTEST_GUILESS_MAIN(TestEscPosDocument)
#include "test_escpos_document.moc"

/*
 * Follows a picture to paper: RasterImage fits it to the width in dots, and EscPosDocument sends
 * it as raster bands. Most tests use printed(), which decodes those bytes again, so they check the
 * dots the printer would get and not the command layout. In the decoded item, value is the width
 * in dots and rows the height.
 */
#include "platform/escpos/escpos_document.h"
#include "platform/escpos/raster_image.h"
#include "support/escpos_decoder.h"

#include <QTest>

namespace {

QImage filled(int width, int height, QColor colour)
{
    // The format has an alpha channel, which the transparency rows depend on.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The picture as the printer receives it, read back.
DecodedItem printed(const QImage& picture, PaperGeometry paper)
{
    EscPosDocument document(paper);
    document.image(picture);
    const DecodedDocument decoded = DecodedDocument::decode(document.bytes());
    // The QTest checks return without a value and so do not fit a function that returns an item;
    // qFatal ends the run instead. Exactly one item is expected even for a tall picture, as the
    // decoder joins its bands.
    if (!decoded.error.isEmpty() || decoded.items.size() != 1)
        qFatal("picture does not decode: %s", qPrintable(decoded.error));
    return decoded.items.first();
}

// The leftmost and rightmost black columns; (-1, -1) when all is white.
std::pair<int, int> blackExtent(const DecodedItem& picture)
{
    int left = -1;
    int right = -1;
    for (int x = 0; x < picture.value; ++x) {
        for (int y = 0; y < picture.rows; ++y) {
            if (picture.isBlack(x, y)) {
                // The left edge is set once, while the right edge moves with each later black
                // column.
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

} // namespace

// The logo on paper: never wider than the paper, its proportions kept,
// centred, black and white.
class TestRasterImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fittedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("paperDots");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("narrower than the paper keeps its size") << QSize(240, 80) << 576 << QSize(240, 80);
        QTest::newRow("as wide as the paper") << QSize(384, 100) << 384 << QSize(384, 100);
        QTest::newRow("wider: scaled to the paper, proportions kept") << QSize(1152, 400) << 576 << QSize(576, 200);
        QTest::newRow("wider on 58 mm") << QSize(800, 600) << 384 << QSize(384, 288);
        // 100 * 576 / 1000 = 57.6, which rounds up to 58.
        QTest::newRow("rounded to the nearest row") << QSize(1000, 100) << 576 << QSize(576, 58);
        // The height works out at 0.08 rows and would round to zero, making the picture vanish, so
        // one row is the minimum.
        QTest::newRow("a thin line keeps one row") << QSize(5000, 1) << 384 << QSize(384, 1);
        // QSize() is the invalid size (-1, -1), not (0, 0).
        QTest::newRow("no picture") << QSize(0, 0) << 576 << QSize();
    }
    void fittedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(int, paperDots);
        QFETCH(QSize, fitted);
        QCOMPARE(RasterImage::fittedSize(picture, paperDots), fitted);
    }

    void narrowPictureIsCentred()
    {
        const DecodedItem picture = printed(filled(240, 80, Qt::black), PaperGeometry::mm58());
        QCOMPARE(picture.value, 384);
        QCOMPARE(picture.rows, 80);
        // The margin is (384 - 240) / 2 = 72, so the last black column is 72 + 240 - 1 = 311.
        QCOMPARE(blackExtent(picture), std::make_pair(72, 311));
    }

    void widePictureFitsThePaper()
    {
        const DecodedItem picture = printed(filled(1200, 300, Qt::black), PaperGeometry::mm58());
        QCOMPARE(picture.value, 384);
        QCOMPARE(picture.rows, 96);
        QCOMPARE(blackExtent(picture), std::make_pair(0, 383));
    }

    void greyAndTransparencyOverWhitePaper_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("black");
        QTest::newRow("black") << QColor(Qt::black) << true;
        QTest::newRow("dark grey") << QColor(100, 100, 100) << true;
        QTest::newRow("light grey") << QColor(200, 200, 200) << false;
        QTest::newRow("white") << QColor(Qt::white) << false;
        QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << false;
        // Black at alpha 200 over white paper comes out as grey 255 - 200 = 55, darker than the
        // grey of 100 that already prints black.
        QTest::newRow("half-transparent black") << QColor(0, 0, 0, 200) << true;
    }
    void greyAndTransparencyOverWhitePaper()
    {
        QFETCH(QColor, colour);
        QFETCH(bool, black);
        const DecodedItem picture = printed(filled(8, 8, colour), PaperGeometry::mm80());
        // The 8 dots are centred on 576, in columns 284 to 291, so (288, 4) lies inside the
        // picture; a point outside would be white for any colour.
        QCOMPARE(picture.isBlack(288, 4), black);
    }

    // Tall pictures go in bands that small printer buffers take.
    void tallPictureIsSentInBands()
    {
        const RasterImage raster(filled(16, 300, Qt::black), 576);
        const QByteArray commands = raster.commands();
        // Counting the command prefix is exact here: the 16 black dots start at column 280, a
        // multiple of 8, so the picture data holds only 0x00 and 0xff bytes and cannot imitate a
        // prefix.
        QCOMPARE(commands.count("\x1dv0"), 3);
        const DecodedItem picture = printed(filled(16, 300, Qt::black), PaperGeometry::mm80());
        QCOMPARE(picture.rows, 300);
        // The last row has to be black, which shows that the final, possibly shorter, band was
        // sent too.
        QVERIFY(picture.isBlack(290, 299));
    }

    void emptyPicturePrintsNothing()
    {
        EscPosDocument document(PaperGeometry::mm80());
        document.image(QImage());
        // Only the reset is left: a null picture adds no empty raster command.
        QCOMPARE(document.bytes(), QByteArray("\x1b@"));
    }
};

QTEST_GUILESS_MAIN(TestRasterImage)
#include "test_raster_image.moc"

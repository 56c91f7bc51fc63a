// The card shadow's patch is blurred by the terminal itself, without a
// graphics scene: it must look as Qt's drop shadow of the same card did.

#include "ui/widgets/shadow_patch.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(ShadowLook)

namespace {

// The patch as Qt's drop shadow draws it: the small card in a scene with the
// effect, its shadow dropped far below it and cut out with the blur's reach.
QImage droppedShadow(const ShadowLook& look, int cardSide)
{
    const int reach = qMax(0, look.blurRadius);
    const int gap = cardSide + 2 * reach;
    QGraphicsScene scene;
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, cardSide, cardSide), look.cornerRadius, look.cornerRadius);
    QGraphicsPathItem* item = scene.addPath(card, Qt::NoPen, Qt::black);
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(reach);
    effect->setOffset(0, gap);
    effect->setColor(look.color);
    item->setGraphicsEffect(effect);
    const QRectF everything(-reach, -reach, cardSide + 2 * reach, gap + cardSide + 2 * reach);
    scene.setSceneRect(everything);
    QImage drawn(everything.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(), everything.size()), everything);
    }
    return drawn.copy(0, gap, cardSide + 2 * reach, cardSide + 2 * reach);
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qAlpha(p) - qAlpha(q)), qAbs(qRed(p) - qRed(q)),
                                qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage patchImage(const ShadowLook& look, qreal dpr)
{
    QPixmapCache::clear();
    return shadowPatch(look, dpr).pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestShadowPatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void looksAsQtsDropShadow_data()
    {
        QTest::addColumn<ShadowLook>("look");
        // The sign-in card's and the sale summary's, and odd reaches, small
        // ones Qt blurs at full size, a coloured one and none at all.
        QTest::newRow("sign-in card") << ShadowLook{.blurRadius = 24, .offset = {0, 4}};
        QTest::newRow("sale summary") << ShadowLook{.blurRadius = 16, .offset = {0, 4}, .cornerRadius = 8};
        QTest::newRow("odd reach") << ShadowLook{.blurRadius = 7, .offset = {0, 2}, .cornerRadius = 13};
        QTest::newRow("blurred at full size") << ShadowLook{.blurRadius = 3, .offset = {0, 2}, .cornerRadius = 5};
        QTest::newRow("coloured") << ShadowLook{.blurRadius = 9, .cornerRadius = 11, .color = QColor(10, 20, 200, 90)};
        QTest::newRow("no blur") << ShadowLook{.blurRadius = 0, .cornerRadius = 4};
    }

    void looksAsQtsDropShadow()
    {
        QFETCH(ShadowLook, look);
        const ShadowPatch patch = shadowPatch(look, 1.0);
        const int margin = qMax(0, look.blurRadius) + qMax(0, look.cornerRadius) + 3 * qMax(0, look.blurRadius);
        QCOMPARE(patch.margins, QMargins(margin, margin, margin, margin));

        const QImage ours = patchImage(look, 1.0);
        const QImage qts = droppedShadow(look, 2 * (margin - qMax(0, look.blurRadius)) + 2);
        QCOMPARE(ours.size(), qts.size());
        QCOMPARE(largestDifference(ours, qts), 0);
    }

    // At twice the density the shadow is the same look in twice the pixels:
    // whole and centred in its square, as wide as it is tall.
    void keepsItsLookOnDenserScreens()
    {
        const ShadowLook look{.blurRadius = 24, .offset = {0, 4}};
        const QImage single = patchImage(look, 1.0);
        const QImage dense = patchImage(look, 2.0);
        QCOMPARE(dense.size(), single.size() * 2);
        const int middle = dense.width() / 2;
        // The blur runs each way once, rows before columns: a level apart at most.
        for (int i = 0; i < dense.width(); ++i) {
            const int down = qAlpha(dense.pixel(middle, i));
            QVERIFY(qAbs(down - qAlpha(dense.pixel(i, middle))) <= 1);
            QVERIFY(qAbs(down - qAlpha(dense.pixel(middle, dense.height() - 1 - i))) <= 1);
        }
        QCOMPARE(qAlpha(dense.pixel(middle, middle)), qAlpha(single.pixel(single.width() / 2, single.height() / 2)));
        QCOMPARE(qAlpha(dense.pixel(0, 0)), 0);
    }
};

QTEST_MAIN(TestShadowPatch)
#include "test_shadow_patch.moc"

#include "ui/widgets/shadow_patch.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

int reachOf(const ShadowLook& look)
{
    return qMax(0, look.blurRadius);
}

// From a corner of the small card to where its edges' shadow no longer
// changes along the edge, so that stretching the middle changes nothing.
int cornerSpan(const ShadowLook& look)
{
    return qMax(0, look.cornerRadius) + 3 * reachOf(look);
}

// Blurs the shadow through Qt's own drop shadow, so that a card looks as it
// did with the effect: a small card whose shadow falls far below it is drawn
// once, and the shadow alone is cut out.
QPixmap blurred(const ShadowLook& look, qreal dpr)
{
    const int reach = reachOf(look);
    const int side = 2 * cornerSpan(look) + 2;
    const int gap = side + 2 * reach;
    QGraphicsScene scene;
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, side, side), look.cornerRadius, look.cornerRadius);
    QGraphicsPathItem* item = scene.addPath(card, Qt::NoPen, Qt::black);
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(reach);
    effect->setOffset(0, gap);
    effect->setColor(look.color);
    item->setGraphicsEffect(effect);
    const QRectF everything(-reach, -reach, side + 2 * reach, gap + side + 2 * reach);
    scene.setSceneRect(everything);

    const QSize size = (everything.size() * dpr).toSize();
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(), QSizeF(size)), everything);
    }
    const int patchSide = side + 2 * reach;
    QPixmap pixmap = QPixmap::fromImage(drawn.copy(QRectF(0, gap * dpr, patchSide * dpr, patchSide * dpr).toRect()));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace

ShadowPatch shadowPatch(const ShadowLook& look, qreal devicePixelRatio)
{
    const int margin = reachOf(look) + cornerSpan(look);
    ShadowPatch patch{QPixmap(), QMargins(margin, margin, margin, margin)};
    const QString key = QStringLiteral("cardShadow:%1:%2:%3:%4:%5:%6")
                            .arg(look.blurRadius)
                            .arg(look.offset.x())
                            .arg(look.offset.y())
                            .arg(look.cornerRadius)
                            .arg(look.color.rgba())
                            .arg(devicePixelRatio);
    if (!QPixmapCache::find(key, &patch.pixmap)) {
        patch.pixmap = blurred(look, devicePixelRatio);
        QPixmapCache::insert(key, patch.pixmap);
    }
    return patch;
}

#include "ui/widgets/shadow_patch.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QtMath>

#include <vector>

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

// The shadow is blurred as Qt's drop shadow (QGraphicsDropShadowEffect)
// blurs it, to the same pixels: halved, an exponential blur of the alpha
// alone in fixed point with these precisions, doubled back smoothly. It is
// done here over the shadow's own square, in bytes: the effect drew the card
// and its dropped shadow through a graphics scene into several images twice
// that size, whose fresh pages cost more than the blur at start-up.
constexpr int kWeightBits = 12;
constexpr int kValueBits = 10;

// One alpha byte a pixel, at the size the blur runs at; its lines are
// aligned as an image's.
class AlphaPlane {
public:
    AlphaPlane(int width, int height)
        : m_width(width), m_height(height), m_stride((width + 3) & ~3), m_alpha(size_t(m_stride) * height)
    {
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    qsizetype stride() const { return m_stride; }
    uchar* at(int x, int y) { return m_alpha.data() + size_t(y) * m_stride + x; }

    // The rows from `top` on, as an image that reads the plane in place.
    QImage rowsFrom(int top) const
    {
        return QImage(m_alpha.data() + size_t(top) * m_stride, m_width, m_height - top, m_stride,
                      QImage::Format_Alpha8);
    }

private:
    int m_width;
    int m_height;
    int m_stride;
    std::vector<uchar> m_alpha;
};

// Each 2x2 block's alpha, averaged pairwise and rounded down as Qt halves,
// into the plane from row `top` on; without halving, each pixel's alpha.
void takeAlpha(const QImage& shape, int scale, AlphaPlane& plane, int top)
{
    for (int y = 0; top + y < plane.height() && scale * y + scale - 1 < shape.height(); ++y) {
        const uchar* upper = shape.constScanLine(scale * y);
        const uchar* lower = shape.constScanLine(scale * y + scale - 1);
        uchar* alpha = plane.at(0, top + y);
        for (int x = 0; x < plane.width(); ++x) {
            if (scale == 1) {
                alpha[x] = upper[x];
                continue;
            }
            const int above = (upper[2 * x] + upper[2 * x + 1]) >> 1;
            const int below = (lower[2 * x] + lower[2 * x + 1]) >> 1;
            alpha[x] = uchar((above + below) >> 1);
        }
    }
}

// One line there and back, the running value carried over at the turn.
void blurLine(uchar* first, int count, qsizetype step, int weight)
{
    int value = 0;
    auto blend = [&value, weight](uchar* alpha) {
        value += weight * ((int(*alpha) << kValueBits) - (value >> kWeightBits));
        *alpha = uchar(value >> (kValueBits + kWeightBits));
    };
    uchar* pixel = first;
    for (int i = 0; i < count; ++i, pixel += step)
        blend(pixel);
    pixel -= step;
    for (int i = count - 2; i >= 0; --i) {
        pixel -= step;
        blend(pixel);
    }
}

// Rows first, then columns from the bottom up, as Qt runs them.
void blur(AlphaPlane& plane, qreal radius)
{
    const qreal cutOff = 2.0 / 255;
    const int weight = radius <= 1e-5 ? (1 << kWeightBits) - 1
                                      : qRound((1 << kWeightBits) * (1 - qPow(cutOff, 1 / radius)));
    for (int y = 0; y < plane.height(); ++y)
        blurLine(plane.at(0, y), plane.width(), 1, weight);
    for (int x = 0; x < plane.width(); ++x)
        blurLine(plane.at(x, plane.height() - 1), plane.height(), -plane.stride(), weight);
}

// The card's shape in a square of device pixels, `reach` around it, below
// `lead` empty rows.
QImage cardShape(const ShadowLook& look, int side, qreal dpr, int square, int lead)
{
    QImage shape(square, lead + square, QImage::Format_Alpha8);
    shape.fill(Qt::transparent);
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, side, side), look.cornerRadius, look.cornerRadius);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, lead);
    painter.scale(dpr, dpr);
    painter.translate(reachOf(look), reachOf(look));
    painter.fillPath(card, Qt::black);
    return shape;
}

QPixmap blurred(const ShadowLook& look, qreal dpr)
{
    const int reach = reachOf(look);
    const int side = 2 * cornerSpan(look) + 2;
    const int square = qCeil((side + 2 * reach) * dpr);
    // The effect's image began at the card, this many empty rows above the
    // shadow's square: the blur's value carried from one pass into the next
    // runs down them, and the halving pairs rows from the image's top.
    const int above = qRound((side + reach) * dpr);
    const qreal radius = reach * dpr;
    // Qt halves the image for a blur of 4 pixels or more.
    const int scale = radius >= 4 ? 2 : 1;
    const int lead = above % scale;
    const int emptyRows = above / scale;
    const QImage shape = cardShape(look, side, dpr, square, lead);
    AlphaPlane plane(square / scale, emptyRows + shape.height() / scale);
    takeAlpha(shape, scale, plane, emptyRows);
    blur(plane, radius / scale);

    // Back to device pixels, smoothly, from the row above the square on.
    const int first = qMax(0, emptyRows - 1);
    const QImage small = plane.rowsFrom(first);
    QImage shadow(square, square, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(0, first * scale - above);
        painter.scale(scale, scale);
        painter.drawImage(QRect(QPoint(0, 0), small.size()), small);
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), look.color);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(shadow));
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

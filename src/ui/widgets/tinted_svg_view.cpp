/*
 * Renders the vector image into a transparent buffer at the screen's pixel density, recolours what
 * was drawn there and paints the buffer over the widget.
 */
#include "ui/widgets/tinted_svg_view.h"

#include <QImage>
#include <QPainter>

TintedSvgView::TintedSvgView(const QString& resource, QWidget* parent) : QWidget(parent), m_renderer(resource)
{
    m_renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

void TintedSvgView::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

QColor TintedSvgView::tint() const
{
    return m_tint.isValid() ? m_tint : palette().color(QPalette::Highlight);
}

void TintedSvgView::paintEvent(QPaintEvent*)
{
    if (size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter shapes(&image);
    m_renderer.render(&shapes, QRectF(QPointF(0, 0), QSizeF(size())));
    // SourceIn scales the fill by the alpha already in the image: a half-opaque shape becomes
    // half-opaque tint, and empty pixels stay empty.
    shapes.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shapes.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), tint());
    shapes.end();
    QPainter(this).drawImage(0, 0, image);
}

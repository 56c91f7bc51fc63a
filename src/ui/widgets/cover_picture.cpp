/*
 * Renders the image once into a pixmap in device pixels, then serves repaints by copying from it.
 * Size, pixel ratio and window colour together form the cache key.
 */
#include "ui/widgets/cover_picture.h"

#include "ui/theme/theme_style.h"

#include <QPainter>
#include <QWidget>

CoverPicture::CoverPicture(const QString& file) : m_renderer(file) { }

const QPixmap& CoverPicture::picture(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = widget.size() * ratio;
    const QColor window = widget.palette().color(QPalette::Window);
    if (m_picture.size() == pixels && m_picture.devicePixelRatio() == ratio && m_window == window)
        return m_picture;
    m_window = window;
    m_picture = QPixmap(pixels);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(window);
    QPainter painter(&m_picture);
    QSizeF size = m_renderer.defaultSize();
    // Expanding covers the widget and lets the rest overflow: a 100x50 image in a 200x200 widget
    // becomes 400x200, drawn from x = -100, y = 0.
    size.scale(QSizeF(widget.size()), Qt::KeepAspectRatioByExpanding);
    m_renderer.render(&painter, QRectF(QPointF((widget.width() - size.width()) / 2, widget.height() - size.height()), size));
    ThemeStyle::veilBackground(painter, widget.rect(), widget.palette());
    return m_picture;
}

void CoverPicture::paint(QPainter& painter, const QRect& area, const QWidget& widget)
{
    const QPixmap& shown = picture(widget);
    const qreal ratio = shown.devicePixelRatio();
    // The source rectangle is in device pixels: at ratio 2, x = 10 reads from 20.
    painter.drawPixmap(QRectF(area), shown,
                       QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

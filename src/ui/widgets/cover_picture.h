#pragma once

#include <QColor>
#include <QPixmap>
#include <QSvgRenderer>

class QPainter;
class QWidget;

// A vector image that covers a widget, anchored at the bottom centre, under
// the dark scheme's veil. Kept as pixels for the widget's size and colours:
// a paint copies the part it repaints instead of drawing the image again.
class CoverPicture {
public:
    explicit CoverPicture(const QString& file);

    bool isValid() const { return m_renderer.isValid(); }
    // The widget's whole picture, drawn again only when its size, pixel
    // ratio or window colour changed.
    const QPixmap& picture(const QWidget& widget);
    // Copies the picture's part under the area.
    void paint(QPainter& painter, const QRect& area, const QWidget& widget);

private:
    QSvgRenderer m_renderer;
    QPixmap m_picture;
    QColor m_window;
};

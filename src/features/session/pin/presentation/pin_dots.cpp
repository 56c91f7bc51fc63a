/*
 * Paints the dots as one row centred in the widget. The setters only store values and request a
 * repaint.
 */
#include "features/session/pin/presentation/pin_dots.h"

#include <QPainter>

PinDots::PinDots(QWidget* parent) : QWidget(parent), m_filledColor(0x7D469F), m_plainColor(0xBDBDBD)
{
    setObjectName(QStringLiteral("pinDots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PinDots::setFilled(int filled)
{
    if (filled == m_filled)
        return;
    m_filled = filled;
    update();
}

void PinDots::setColors(QColor filledColor, QColor plainColor)
{
    m_filledColor = filledColor;
    m_plainColor = plainColor;
    update();
}

QColor PinDots::dotColor(int index) const
{
    // Indexes start at 0, so with two digits entered dots 0 and 1 are filled.
    return m_filled > index ? m_filledColor : m_plainColor;
}

QSize PinDots::sizeHint() const
{
    // A cell is a dot with its spacing on both sides: 2 * (12 + 8) = 40, which makes the hint 160
    // by 40.
    const int cell = 2 * (kRadius + kSpacing);
    return {kCount * cell, cell};
}

void PinDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int cell = 2 * (kRadius + kSpacing);
    // Spare width is split evenly: at width 200 the row starts at 20.
    const int left = (width() - kCount * cell) / 2;
    for (int i = 0; i < kCount; ++i) {
        painter.setBrush(dotColor(i));
        const QPointF centre(left + i * cell + cell / 2.0, height() / 2.0);
        painter.drawEllipse(centre, kRadius, kRadius);
    }
}

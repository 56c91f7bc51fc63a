/*
 * Draws one glyph of the icon font at the widget's centre and turns it with an endless animation
 * from 0 to 360 degrees. The wish to spin and the widget's visibility meet in follow(), which
 * starts or stops the animation. Each value it gives asks for a repaint, and paintEvent() reads
 * the angle back through angle().
 */
#include "ui/widgets/spinning_icon.h"

#include <QPainter>
#include <QVariantAnimation>

SpinningIcon::SpinningIcon(int pixelSize, QWidget* parent)
    : QWidget(parent), m_pixelSize(pixelSize), m_turn(new QVariantAnimation(this))
{
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SpinningIcon::setIcon(AppIcon icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

void SpinningIcon::setSpinning(bool spinning)
{
    if (spinning == m_spinning)
        return;
    m_spinning = spinning;
    follow();
    update();
}

double SpinningIcon::angle() const
{
    return m_spinning && m_turn->state() == QAbstractAnimation::Running ? m_turn->currentValue().toDouble() : 0.0;
}

QSize SpinningIcon::sizeHint() const
{
    return QSize(m_pixelSize + 8, m_pixelSize + 8);
}

void SpinningIcon::follow()
{
    // Starting an animation that already runs does nothing, so a repeated show event does not
    // throw the turn back to zero.
    if (m_spinning && isVisible())
        m_turn->start();
    else
        m_turn->stop();
}

void SpinningIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    follow();
}

void SpinningIcon::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    follow();
}

void SpinningIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(angle());
    painter.setFont(iconFont(m_pixelSize));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // The origin now lies at the widget's centre, so the box is laid around it and the glyph turns
    // on its own middle.
    const QRectF box(-width() / 2.0, -height() / 2.0, width(), height());
    painter.drawText(box, Qt::AlignCenter, iconText(m_icon));
}

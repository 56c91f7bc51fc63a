/*
 * Draws an arc whose start angle comes from an endless animation, each step of which asks for a
 * repaint. The animation runs from showEvent() to hideEvent(), so a hidden ring costs no repaints.
 */
#include "ui/widgets/progress_indicator.h"

#include "ui/theme/theme_style.h"

#include <QGridLayout>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

ProgressIndicator::ProgressIndicator(QWidget* parent, int diameter)
    : QWidget(parent), m_diameter(diameter), m_turn(new QVariantAnimation(this))
{
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1200);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QWidget* ProgressIndicator::centred(ProgressIndicator* indicator, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QGridLayout(holder);
    // Adding the indicator to the layout makes the holder its parent, so it may be created without
    // one.
    layout->addWidget(indicator, 0, 0, Qt::AlignCenter);
    return holder;
}

QSize ProgressIndicator::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

void ProgressIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void ProgressIndicator::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

void ProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int stroke = std::max(3, m_diameter / 10);
    // The pen is centred on the path, so the inset keeps it from being clipped: at 40 pixels the
    // stroke is 4, the path 32 wide, and 2 pixels stay clear outside.
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(ThemeStyle::colorSchemeOf(this).primary, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // At 90 degrees the arc starts at -1440 sixteenths, a quarter turn clockwise.
    const double angle = m_turn->state() == QAbstractAnimation::Running ? m_turn->currentValue().toDouble() : 0.0;
    // A three-quarter arc turning clockwise (Qt counts angles anticlockwise
    // in sixteenths of a degree).
    painter.drawArc(ring, int(-angle * 16), 270 * 16);
}

/*
 * Moves a child label sideways to shake its text. The animation supplies progress, offsetAt turns
 * it into a displacement, and place applies that to the label's geometry.
 */
#include "features/session/pin/presentation/shake_text.h"

#include <QLabel>
#include <QtMath>

ShakeText::ShakeText(QWidget* parent) : QWidget(parent), m_label(new QLabel(this))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kDurationMs);
    // Runs linearly in time; offsetAt applies the curve.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = offsetAt(value.toDouble());
        place();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        // Sets an exact zero, since the sine of the end value is only close to it.
        m_offset = 0.0;
        place();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QEasingCurve ShakeText::curve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

double ShakeText::offsetAt(double t)
{
    // A curve value of 0.125 gives sin(pi / 2) = 1, the full 20 pixels to the right; 0.375 gives
    // 20 to the left.
    return kAmplitude * qSin(4.0 * M_PI * curve().valueForProgress(t));
}

void ShakeText::setText(const QString& text)
{
    m_label->setText(text);
    // No layout reports the label's height, so it is passed on here.
    setMinimumHeight(m_label->sizeHint().height());
    place();
}

QString ShakeText::text() const
{
    return m_label->text();
}

void ShakeText::setTextRole(QPalette::ColorRole role)
{
    m_label->setForegroundRole(role);
}

void ShakeText::shake()
{
    // Starting a running animation does nothing, so it is stopped first.
    m_animation.stop();
    m_animation.start();
}

bool ShakeText::isShaking() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

void ShakeText::resizeEvent(QResizeEvent*)
{
    place();
}

void ShakeText::place()
{
    m_label->setGeometry(qRound(m_offset), 0, width(), height());
}

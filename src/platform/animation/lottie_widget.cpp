/*
 * Plays an animation by stepping a frame number on a timer and repainting. The timer runs from
 * show to hide, and each paint renders the current frame at the widget's size.
 */
#include "platform/animation/lottie_widget.h"

#include "platform/animation/lottie_animation.h"

#include <QPainter>

LottieWidget::LottieWidget(const QString& path, QWidget* parent)
    : QWidget(parent), m_animation(LottieAnimation::fromFile(path))
{
    const double rate = m_animation->frameRate();
    // 60 frames a second give 17 ms. The lower bound of 1 keeps very high rates from yielding a
    // zero interval, and an unknown rate uses 33 ms.
    m_timer.setInterval(rate > 0 ? qMax(1, qRound(1000.0 / rate)) : 33);
    connect(&m_timer, &QTimer::timeout, this, &LottieWidget::advance);
}

LottieWidget::~LottieWidget() = default;

bool LottieWidget::isValid() const
{
    return m_animation->isValid();
}

QImage LottieWidget::currentImage() const
{
    return m_animation->render(m_frame, size());
}

QSize LottieWidget::sizeHint() const
{
    const QSize natural = m_animation->naturalSize();
    return natural.isValid() ? natural : QSize(250, 250);
}

void LottieWidget::paintEvent(QPaintEvent*)
{
    if (!isValid())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, currentImage());
}

void LottieWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A single frame needs no timer. This check also keeps advance() from dividing by zero.
    if (isValid() && m_animation->frameCount() > 1)
        m_timer.start();
}

void LottieWidget::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void LottieWidget::advance()
{
    m_frame = (m_frame + 1) % m_animation->frameCount();
    update();
}

#include "features/session/sign_in/presentation/form/wave_background.h"

#include "ui/theme/theme_style.h"

#include <QPainter>

WaveBackground::WaveBackground(QWidget* parent) : QWidget(parent), m_renderer(kImage)
{
    setObjectName(QStringLiteral("waveBackground"));
    // The image's sky is opaque and covers the whole widget: what lies below
    // it is not drawn first, which for the sign-in screen is the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent, !coverRect(QSizeF(1, 1)).isEmpty());
}

QRectF WaveBackground::coverRect(const QSizeF& area) const
{
    const QSizeF image = m_renderer.defaultSize();
    if (image.isEmpty() || area.isEmpty())
        return {};
    const QSizeF scaled = image.scaled(area, Qt::KeepAspectRatioByExpanding);
    return QRectF(QPointF((area.width() - scaled.width()) / 2, area.height() - scaled.height()), scaled);
}

void WaveBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_renderer.render(&painter, coverRect(size()));
    ThemeStyle::veilBackground(painter, rect(), palette());
}

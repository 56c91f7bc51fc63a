/*
 * Builds and paints a single message banner. The constructor turns the kind into two colours and
 * an icon glyph and sets up the label; painting then works from those stored values alone. The
 * icon is a painted path, not a child widget, and the same path yields the height given by
 * iconReach(), so drawing and measurement agree. A press is only announced by a signal: the view
 * neither hides nor deletes itself.
 */
#include "ui/messages/top_banner_view.h"

#include "ui/theme/message_colors.h"
#include "ui/theme/theme_style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <QVBoxLayout>

namespace {
constexpr int kBannerIconSize = 120;
constexpr double kIconOpacity = 0.3;
constexpr double kIconAngle = 32;
constexpr int kMaxLines = 2;
} // namespace

TopBannerView::TopBannerView(const QString& message, CustomSnackBarType kind, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("topBanner"));
    const ColorScheme& scheme = ThemeStyle::colorSchemeOf(parent);
    switch (kind) {
    case CustomSnackBarType::success:
        m_background = MessageColors::green;
        m_foreground = scheme.onPrimary;
        m_icon = glyphText(AppIcon::checkCircle, kBannerIconSize);
        break;
    case CustomSnackBarType::failure:
        m_background = scheme.error;
        m_foreground = scheme.onError;
        m_icon = glyphText(AppIcon::error, kBannerIconSize);
        break;
    case CustomSnackBarType::info:
        m_background = MessageColors::infoBanner;
        m_foreground = scheme.onPrimary;
        m_icon = glyphText(AppIcon::info, kBannerIconSize);
        break;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto* label = new QLabel(message, this);
    label->setObjectName(QStringLiteral("topBannerMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    // The height is capped at two lines of this font, so a longer message is cut off instead of
    // making the banner taller.
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * kMaxLines);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ThemeStyle::css(m_foreground)));
    layout->addWidget(label);
}

QPainterPath TopBannerView::iconOutline() const
{
    // The glyph centred in its box, as text is drawn centred in a rectangle.
    const QFontMetricsF metrics(m_icon.font);
    // addText() takes the start of the baseline, not a top left corner, hence the added ascent: a
    // glyph 100 wide and 120 high with an ascent of 90 starts at (10, 90) in the box.
    const QPointF baseline((kBannerIconSize - metrics.horizontalAdvance(m_icon.text)) / 2.0,
                           (kBannerIconSize - metrics.height()) / 2.0 + metrics.ascent());
    QPainterPath glyph;
    // Half the box is taken off so that the box's centre lies on the origin, the point the
    // rotation below turns around.
    glyph.addText(baseline - QPointF(kBannerIconSize / 2.0, kBannerIconSize / 2.0), m_icon.font, m_icon.text);
    // The icon's box starts 10 above and 8 left of the top left corner.
    QTransform placed;
    // The transform called last acts on the points first: the glyph is tilted about the origin,
    // then its centre is moved to (52, 50).
    placed.translate(-8 + kBannerIconSize / 2.0, -10 + kBannerIconSize / 2.0);
    placed.rotate(kIconAngle);
    return placed.map(glyph);
}

int TopBannerView::iconReach() const
{
    // Rounded up, so a reach of 130.2 counts as 131 and no part row is lost.
    return qCeil(iconOutline().boundingRect().bottom());
}

void TopBannerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(rect(), 12, 12);
    painter.setClipRect(rect());
    // Set after the background is drawn, so that only the icon is faint.
    painter.setOpacity(kIconOpacity);
    painter.setBrush(m_foreground);
    painter.drawPath(iconOutline());
}

void TopBannerView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT dismissRequested();
}

#include "ui/messages/top_banner_view.h"

#include "ui/theme/message_colors.h"
#include "ui/theme/theme_style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

namespace {
constexpr int kBannerIconSize = 120;
constexpr double kIconOpacity = 0.3;
constexpr double kIconAngle = 32;
constexpr int kMaxLines = 2;
// The icon's room inside the banner's edges.
constexpr int kIconInset = 8;

// The glyph's outline at its size, tilted, then shrunk to fit the banner's
// height and placed at its start, centred in its height.
QPainterPath placedIcon(const GlyphText& icon, const QSize& banner)
{
    QPainterPath glyph;
    glyph.addText(QPointF(0, 0), icon.font, icon.text);
    const QPainterPath tilted = QTransform().rotate(kIconAngle).map(glyph);
    const QRectF ink = tilted.boundingRect();
    const double room = banner.height() - 2.0 * kIconInset;
    if (ink.isEmpty() || room <= 0)
        return {};
    const double scale = qMin(1.0, room / ink.height());
    const QPointF at(kIconInset + ink.width() * scale / 2, banner.height() / 2.0);
    return QTransform().translate(at.x(), at.y()).scale(scale, scale).translate(-ink.center().x(), -ink.center().y()).map(tilted);
}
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
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * kMaxLines);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ThemeStyle::css(m_foreground)));
    layout->addWidget(label);
}

void TopBannerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(rect(), 12, 12);
    painter.setOpacity(kIconOpacity);
    painter.fillPath(m_iconOutline, m_foreground);
}

void TopBannerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_iconOutline = placedIcon(m_icon, size());
}

void TopBannerView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT dismissRequested();
}

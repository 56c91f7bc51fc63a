#pragma once

#include "ui/messages/top_banner.h"
#include "ui/theme/icon_font.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QLabel;

// One banner: the message centred in up to two lines over a large, faint,
// tilted icon. A press (a tap, or the start of an upward swipe) dismisses it.
class TopBannerView : public QWidget {
    Q_OBJECT
public:
    TopBannerView(const QString& message, CustomSnackBarType kind, QWidget* parent);

    CustomSnackBarType kind() const { return m_kind; }
    // How far down the tilted icon reaches, from the banner's top: the
    // banner is at least that high, so that its edge cuts the icon on no
    // side but the top and the left, where it is placed beyond them.
    int iconReach() const;

Q_SIGNALS:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The icon's outline where it is drawn, in the banner's coordinates.
    QPainterPath iconOutline() const;

    CustomSnackBarType m_kind;
    QColor m_background;
    QColor m_foreground;
    GlyphText m_icon;
};

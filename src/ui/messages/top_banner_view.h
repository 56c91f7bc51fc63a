#pragma once

#include "ui/messages/top_banner.h"
#include "ui/theme/icon_font.h"

#include <QColor>
#include <QWidget>

class QLabel;

// One banner: the message centred in up to two lines over a large, faint,
// tilted icon. A press (a tap, or the start of an upward swipe) dismisses it.
class TopBannerView : public QWidget {
    Q_OBJECT
public:
    TopBannerView(const QString& message, CustomSnackBarType kind, QWidget* parent);

    CustomSnackBarType kind() const { return m_kind; }

Q_SIGNALS:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CustomSnackBarType m_kind;
    QColor m_background;
    QColor m_foreground;
    GlyphText m_icon;
};

#pragma once

#include "ui/theme/icon_font.h"

#include <QWidget>

class QVariantAnimation;

// An icon of the icon font that can turn round once a second (the order
// header's sync icon while data loads). It turns only while shown.
class SpinningIcon : public QWidget {
    Q_OBJECT
public:
    explicit SpinningIcon(int pixelSize, QWidget* parent = nullptr);

    void setIcon(AppIcon icon);
    AppIcon icon() const { return m_icon; }
    void setSpinning(bool spinning);
    bool isSpinning() const { return m_spinning; }
    // The turn drawn now, in degrees.
    double angle() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();

    AppIcon m_icon = AppIcon::sync;
    int m_pixelSize;
    bool m_spinning = false;
    QVariantAnimation* m_turn;
};

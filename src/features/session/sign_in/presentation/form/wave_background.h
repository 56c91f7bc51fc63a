#pragma once

#include <QSvgRenderer>
#include <QWidget>

// The sign-in screen's vector background, scaled to cover the whole widget
// and anchored at the bottom centre, so the waves always sit on the bottom edge.
class WaveBackground : public QWidget {
    Q_OBJECT
public:
    static inline const QString kImage = QStringLiteral(":/assets/img/wave_bg.svg");

    explicit WaveBackground(QWidget* parent = nullptr);

    bool isValid() const { return m_renderer.isValid(); }
    // Where the image is drawn for a widget of the given size.
    QRectF coverRect(const QSizeF& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
};

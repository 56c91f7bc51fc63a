#pragma once

#include <QSvgRenderer>
#include <QWidget>

// A vector image stretched over the whole widget and painted in one colour
// (its shapes keep their opacity): the palette's highlight unless given.
class TintedSvgView : public QWidget {
    Q_OBJECT
public:
    TintedSvgView(const QString& resource, QWidget* parent = nullptr);

    void setTint(const QColor& tint);
    QColor tint() const;
    bool isValid() const { return m_renderer.isValid(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
    QColor m_tint;
};

#pragma once

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;

// A centred line of text that can shake sideways: the text is displaced by
// 20 x sin(4 pi c) while c runs from 0 to 1 over 500 ms along the cubic
// curve (0.42, 0, 0.58, 1), two full swings that end at rest.
class ShakeText : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 500;
    static constexpr double kAmplitude = 20.0;

    explicit ShakeText(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // The palette role the text is drawn in: read whenever it is drawn, so
    // it follows a change of colour scheme.
    void setTextRole(QPalette::ColorRole role);
    QLabel* label() const { return m_label; }

    // Starts the shake from its beginning.
    void shake();
    bool isShaking() const;

    // The horizontal displacement at progress t (0..1 of the duration).
    static double offsetAt(double t);
    static QEasingCurve curve();
    double currentOffset() const { return m_offset; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QLabel* m_label;
    QVariantAnimation m_animation;
    double m_offset = 0.0;
};

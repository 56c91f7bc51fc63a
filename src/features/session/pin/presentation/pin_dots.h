#pragma once

#include <QColor>
#include <QWidget>

// Four dots that show how many PIN digits have been entered.
class PinDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCount = 4;
    static constexpr int kRadius = 12;
    static constexpr int kSpacing = 8; // on each side of a dot

    explicit PinDots(QWidget* parent = nullptr);

    void setFilled(int filled);
    int filled() const { return m_filled; }
    void setColors(QColor filledColor, QColor plainColor);

    // The colour dot i is drawn in.
    QColor dotColor(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_filled = 0;
    QColor m_filledColor;
    QColor m_plainColor;
};

#pragma once

#include <QFrame>

// An outlined empty place of a quick-access page. With a tap action (edit
// mode) it shows an icon and reports taps.
class EmptyCellTile : public QFrame {
    Q_OBJECT
public:
    EmptyCellTile(bool tappable, QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_tappable;
};

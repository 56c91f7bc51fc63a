#pragma once

#include <QWidget>

// The on-screen keypad of the PIN screen: 1-9 in three rows, then a blank
// key, 0 and a backspace key.
class PinKeypad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 20;
    static constexpr int kIconSize = 30;

    explicit PinKeypad(QWidget* parent = nullptr);

Q_SIGNALS:
    void digitPressed(const QString& digit);
    void deletePressed();
};

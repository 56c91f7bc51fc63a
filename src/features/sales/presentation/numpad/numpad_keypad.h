#pragma once

#include "model/enums/screen_enums.h"

#include <QWidget>

class QPushButton;

// Four rows of equal keys: the digits, "." on the weight pad, and "ACEPTAR".
class NumpadKeypad : public QWidget {
    Q_OBJECT
public:
    static inline const QString kAcceptLabel = QStringLiteral("ACEPTAR");

    explicit NumpadKeypad(NumpadType type, QWidget* parent = nullptr);

    // "ACEPTAR" takes only what the pad would give.
    void setAcceptEnabled(bool enabled);

Q_SIGNALS:
    void keyPressed(const QString& label);
    void acceptPressed();

private:
    QPushButton* m_accept = nullptr;
};

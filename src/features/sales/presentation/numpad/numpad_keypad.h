#pragma once

#include "model/enums/screen_enums.h"

#include <QWidget>

// Four rows of equal keys: the digits, "." on the weight pad, and "ACEPTAR".
class NumpadKeypad : public QWidget {
    Q_OBJECT
public:
    static inline const QString kAcceptLabel = QStringLiteral("ACEPTAR");

    explicit NumpadKeypad(NumpadType type, QWidget* parent = nullptr);

Q_SIGNALS:
    void keyPressed(const QString& label);
    void acceptPressed();
};

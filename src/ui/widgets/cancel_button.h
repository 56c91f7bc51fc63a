#pragma once

#include <QPushButton>

// The outlined red "Cancelar" button: closes the current dialog or route
// without a result. Disabled, it stays shown greyed and ignores presses.
class CancelButton : public QPushButton {
    Q_OBJECT
public:
    explicit CancelButton(QWidget* parent = nullptr);
};

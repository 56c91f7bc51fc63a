#pragma once

#include <QPushButton>

#include <functional>

// The filled "Guardar" button; without a callback it is disabled.
class SaveButton : public QPushButton {
    Q_OBJECT
public:
    explicit SaveButton(std::function<void()> onPressed = {}, QWidget* parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);

private:
    std::function<void()> m_onPressed;
};

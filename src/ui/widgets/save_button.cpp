/*
 * Connects the click once to whatever callback is stored at that moment, so setOnPressed() can
 * replace it without reconnecting and enables the button to match.
 */
#include "ui/widgets/save_button.h"

SaveButton::SaveButton(std::function<void()> onPressed, QWidget* parent) : QPushButton(QStringLiteral("Guardar"), parent)
{
    setObjectName(QStringLiteral("saveButton"));
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
    setOnPressed(std::move(onPressed));
}

void SaveButton::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    setEnabled(bool(m_onPressed));
}

/*
 * Stacks an optional caption, a combo box and an error label, and passes the combo's activation on
 * as the chosen signal. It knows only row indexes; what a row stands for is left to the derived
 * class.
 */
#include "ui/widgets/dropdown_box.h"

#include "ui/widgets/field_decoration.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

DropdownBox::DropdownBox(const QString& objectName, const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    addFieldLabel(layout, objectName, label);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(objectName);
    m_combo->setProperty("posField", true);
    m_combo->setPlaceholderText(hint);
    m_combo->setMinimumHeight(48);
    layout->addWidget(m_combo);
    m_error = new QLabel(this);
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    m_error->setProperty("posRole", QStringLiteral("fieldError"));
    // Takes no room until setErrorText gives it a text.
    m_error->hide();
    layout->addWidget(m_error);
    // activated fires only for a user's choice, even of the row already shown, so setting the
    // index from code never emits chosen.
    connect(m_combo, &QComboBox::activated, this, &DropdownBox::chosen);
}

void DropdownBox::setErrorText(const std::optional<QString>& errorText)
{
    showFieldError(m_error, m_combo, errorText);
}

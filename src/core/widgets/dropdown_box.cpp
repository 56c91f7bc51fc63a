/*
 * Stacks an optional caption, a combo box and an error line that stays hidden until an error is
 * set. The parts take their object names from the one name given.
 */
#include "core/widgets/dropdown_box.h"

#include "core/theme/theme_style.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

DropdownBox::DropdownBox(const QString& objectName, const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label, this);
        caption->setObjectName(objectName + QStringLiteral("Label"));
        caption->setProperty("posRole", QStringLiteral("fieldLabel"));
        layout->addWidget(caption);
    }
    m_combo = new QComboBox(this);
    m_combo->setObjectName(objectName);
    m_combo->setProperty("posField", true);
    m_combo->setPlaceholderText(hint);
    m_combo->setMinimumHeight(48);
    layout->addWidget(m_combo);
    m_error = new QLabel(this);
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    m_error->setProperty("posRole", QStringLiteral("fieldError"));
    m_error->hide();
    layout->addWidget(m_error);
    // activated fires for a choice made by the user and not for an index set from code, so filling
    // the combo does not emit chosen.
    connect(m_combo, &QComboBox::activated, this, &DropdownBox::chosen);
}

void DropdownBox::setErrorText(const std::optional<QString>& errorText)
{
    m_error->setText(errorText.value_or(QString()));
    // A present but empty text still shows the line and marks the combo; only nullopt clears both.
    m_error->setVisible(errorText.has_value());
    m_combo->setProperty("posHasError", errorText.has_value());
    // A changed property does not restyle a widget by itself.
    ThemeStyle::repolish(m_combo);
}

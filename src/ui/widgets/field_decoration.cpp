/*
 * Builds the caption and switches the error state for labelled fields, working through dynamic
 * properties that the style can select on.
 */
#include "ui/widgets/field_decoration.h"

#include "ui/theme/theme_style.h"

#include <QLabel>
#include <QVBoxLayout>

void addFieldLabel(QVBoxLayout* layout, const QString& objectName, const QString& text)
{
    if (text.isEmpty())
        return;
    auto* label = new QLabel(text, layout->parentWidget());
    label->setObjectName(objectName + QStringLiteral("Label"));
    label->setProperty("posRole", QStringLiteral("fieldLabel"));
    layout->addWidget(label);
}

void showFieldError(QLabel* error, QWidget* editor, const std::optional<QString>& errorText)
{
    error->setText(errorText.value_or(QString()));
    error->setVisible(errorText.has_value());
    editor->setProperty("posHasError", errorText.has_value());
    // A style sheet does not react to a changed property by itself, so the editor is repolished
    // after it.
    ThemeStyle::repolish(editor);
}

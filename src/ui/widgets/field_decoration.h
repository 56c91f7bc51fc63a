#pragma once

#include <optional>

class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

// The parts a labelled field shares with the others: the caption above its
// editor and the error under it, styled by the theme's field roles.

// Adds the caption "<objectName>Label" to the layout; nothing for an empty text.
void addFieldLabel(QVBoxLayout* layout, const QString& objectName, const QString& text);

// Shows the error under the editor, or hides it, and marks the editor's frame.
void showFieldError(QLabel* error, QWidget* editor, const std::optional<QString>& errorText);

#pragma once

#include <QString>

// Shared pieces of the text validators.
namespace TextRules {

// Empty after trimming white space at both ends.
bool isBlank(const QString& text);

// The last unit of the text is an ASCII digit.
bool endsWithDigit(const QString& text);

inline const QString kRequired = QStringLiteral("El campo es requerido");

// "Ingresa un valor mayor a <n> caracteres".
QString minLengthMessage(int minLength);

} // namespace TextRules

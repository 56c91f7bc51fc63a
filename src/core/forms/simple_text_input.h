#pragma once

#include "core/forms/form_input.h"
#include "model/enums/input_errors.h"

#include <QString>

// A free text with the screen's minimum length and, optionally, the check
// that only plain Latin letters, digits, "ñ", blanks and * : # @ < > & _ . ; - , /
// are used.
class SimpleTextInput : public FormInput<SimpleTextInput, QString, SimpleTextInputError> {
public:
    SimpleTextInput() : SimpleTextInput(QString{}) {}
    explicit SimpleTextInput(QString value, bool pristine = true, int minLength = 3,
                             bool validateCharacters = false)
        : FormInput(std::move(value), pristine), m_minLength(minLength), m_validateCharacters(validateCharacters)
    {
    }

    int minLength() const { return m_minLength; }
    bool validatesCharacters() const { return m_validateCharacters; }

    std::optional<SimpleTextInputError> validate() const;
    QString message(SimpleTextInputError error) const;

private:
    int m_minLength;
    bool m_validateCharacters;
};

// The message under a text field, once it was edited.
std::optional<QString> simpleTextErrorMessage(const SimpleTextInput& input);

#pragma once

#include "core/forms/form_input.h"
#include "model/enums/input_errors.h"

#include <QString>

// A number typed as text, with the screen's minimum length and minimum value.
class SimpleNumberInput : public FormInput<SimpleNumberInput, QString, SimpleNumberInputError> {
public:
    SimpleNumberInput() : SimpleNumberInput(QString{}) {}
    explicit SimpleNumberInput(QString value, bool pristine = true, int minLength = 3, double minValue = 0)
        : FormInput(std::move(value), pristine), m_minLength(minLength), m_minValue(minValue)
    {
    }

    // An amount of money: read as amount_text reads it (blanks around it
    // ignored, at most two decimals, at most 999,999.99).
    static SimpleNumberInput amount(QString value, bool pristine, int minLength, double minValue);

    int minLength() const { return m_minLength; }
    double minValue() const { return m_minValue; }
    bool isAmount() const { return m_amount; }

    std::optional<SimpleNumberInputError> validate() const;
    QString message(SimpleNumberInputError error) const;

private:
    int m_minLength;
    double m_minValue;
    bool m_amount = false;
};

/*
 * Carries a phone number as the text typed; message() is static because its texts depend on the
 * error alone, not on the input.
 */
#pragma once

#include "core/forms/form_input.h"
#include "model/enums/input_errors.h"

#include <QString>

class PhoneNumberInput : public FormInput<PhoneNumberInput, QString, PhoneNumberError> {
public:
    PhoneNumberInput() : PhoneNumberInput(QString{}) {}
    explicit PhoneNumberInput(QString value, bool pristine = true) : FormInput(std::move(value), pristine) {}

    std::optional<PhoneNumberError> validate() const;

    static QString message(PhoneNumberError error);
};

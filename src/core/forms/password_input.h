/*
 * Adds a password's checks and messages to the shared form field; a new input starts pristine by
 * default, so its error stays unshown.
 */
#pragma once

#include "core/forms/form_input.h"
#include "model/enums/input_errors.h"

#include <QString>

class PasswordInput : public FormInput<PasswordInput, QString, PasswordError> {
public:
    PasswordInput() : PasswordInput(QString{}) {}
    explicit PasswordInput(QString value, bool pristine = true) : FormInput(std::move(value), pristine) {}

    std::optional<PasswordError> validate() const;

    static QString message(PasswordError error);
};

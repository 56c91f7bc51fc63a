/*
 * Holds an email address as typed and tells a blank one from a malformed one, with a message for
 * each error.
 */
#pragma once

#include "core/forms/form_input.h"
#include "model/enums/input_errors.h"

#include <QString>

class EmailInput : public FormInput<EmailInput, QString, EmailError> {
public:
    EmailInput() : EmailInput(QString{}) {}
    explicit EmailInput(QString value, bool pristine = true) : FormInput(std::move(value), pristine) {}

    std::optional<EmailError> validate() const;

    static QString message(EmailError error);
};

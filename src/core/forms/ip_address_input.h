/*
 * Keeps a typed IPv4 address as a form field; a blank text and a malformed one are separate
 * errors, each with its own message.
 */
#pragma once

#include "core/forms/form_input.h"
#include "model/enums/input_errors.h"

#include <QString>

class IpAddressInput : public FormInput<IpAddressInput, QString, IPAddressInputError> {
public:
    IpAddressInput() : IpAddressInput(QString{}) {}
    explicit IpAddressInput(QString value, bool pristine = true) : FormInput(std::move(value), pristine) {}

    std::optional<IPAddressInputError> validate() const;

    static QString message(IPAddressInputError error);
};

#pragma once

#include "core/forms/form_input.h"
#include "model/catalog/payment_method.h"
#include "model/enums/input_errors.h"

// The payment method chosen on a payment row; the blank method is no choice.
// It has no message of its own.
class PaymentMethodInput : public FormInput<PaymentMethodInput, PaymentMethod, PaymentMethodInputError> {
public:
    PaymentMethodInput() : PaymentMethodInput(PaymentMethod::blank()) {}
    explicit PaymentMethodInput(PaymentMethod value, bool pristine = true)
        : FormInput(std::move(value), pristine)
    {
    }

    std::optional<PaymentMethodInputError> validate() const
    {
        if (value() == PaymentMethod::blank())
            return PaymentMethodInputError::empty;
        return std::nullopt;
    }
};

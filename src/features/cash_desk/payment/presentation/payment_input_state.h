#pragma once

#include "core/forms/email_input.h"
#include "core/forms/payment_method_input.h"
#include "core/forms/simple_number_input.h"
#include "model/enums/status_enums.h"

#include <QList>

// The form of one payment row.
struct PaymentInputState {
    SendFormStatus status = SendFormStatus::invalid;
    PaymentMethodInput methodInput;
    SimpleNumberInput cashInput = SimpleNumberInput::amount(QString(), true, 3, 0);
    EmailInput emailInput;
    bool isValid = false;
    QList<int> quickAmounts;

    // The chosen method is cash, by the program's one rule.
    bool isCash() const;

    bool operator==(const PaymentInputState&) const = default;
};

/*
 * Holds what the customer list and form show as one comparable value. The list uses status and
 * customers; the form uses the inputs, isValid and formStatus. The defaults describe an untouched
 * form, which is not valid yet.
 */
#pragma once

#include "core/forms/email_input.h"
#include "core/forms/phone_number_input.h"
#include "core/forms/simple_number_input.h"
#include "core/forms/simple_text_input.h"
#include "model/enums/status_enums.h"
#include "model/staff/customer.h"

#include <QList>
#include <QString>

// The customer list of the select page, or one customer form (each has a
// controller of its own).
struct CustomersState {
    static constexpr int kTextMinLength = 3;
    static constexpr int kPostalCodeLength = 5;

    BlocDataStatus status = BlocDataStatus::initial;
    SendFormStatus formStatus = SendFormStatus::invalid;
    QList<Customer> customers;
    SimpleTextInput nameInput{QString(), true, kTextMinLength, false};
    SimpleTextInput codeInput{QString(), true, kTextMinLength, false};
    EmailInput emailInput;
    PhoneNumberInput phoneInput;
    SimpleTextInput addressInput{QString(), true, kTextMinLength, false};
    SimpleTextInput cityInput{QString(), true, kTextMinLength, false};
    SimpleTextInput stateInput{QString(), true, kTextMinLength, false};
    SimpleNumberInput postalCodeInput{QString(), true, kPostalCodeLength, 0};
    // A stored result of CustomersController::formIsValid, so code that changes the name, phone,
    // e-mail or postal code must work it out again.
    bool isValid = false;
    SimpleTextInput commentsInput{QString(), true, kTextMinLength, false};
    QString message; // the last failure's text

    // Compares member by member, so a type added here needs its own operator==.
    bool operator==(const CustomersState&) const = default;
};

#pragma once

#include "core/forms/email_input.h"
#include "core/forms/password_input.h"
#include "features/session/sign_in/domain/session_entities.h"
#include "model/enums/status_enums.h"

#include <QString>

#include <optional>

// The sign-in form: its inputs, whether the password shows as dots, and
// the outcome of the last attempt.
struct SignInState {
    SendFormStatus status = SendFormStatus::invalid;
    EmailInput email = EmailInput();
    PasswordInput password = PasswordInput();
    bool isValid = false;
    bool obscurePassword = true;
    QString message;
    std::optional<SessionUser> user;

    bool operator==(const SignInState&) const = default;
};

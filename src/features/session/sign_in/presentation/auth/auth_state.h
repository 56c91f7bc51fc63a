#pragma once

#include "core/result/failure.h"
#include "features/session/sign_in/domain/session_entities.h"
#include "model/enums/status_enums.h"

#include <QString>

// Who is signed in and to which restaurant and terminal this installation
// is bound. message holds the text of the last failure met, failureCause
// what it was.
struct AuthState {
    SessionUser user = SessionUser::blank();
    AuthenticationStatus status = AuthenticationStatus::verifying;
    QString message;
    Failure::Cause failureCause = Failure::Cause::Other;
    AppPrefs prefs;

    bool operator==(const AuthState&) const = default;
};

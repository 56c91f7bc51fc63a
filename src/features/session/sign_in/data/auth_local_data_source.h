#pragma once

#include "features/session/sign_in/data/stored_credentials.h"
#include "features/session/sign_in/domain/session_entities.h"

#include <QCoro/QCoroTask>

#include <optional>

// The terminal's side of the session: the secure credential store (token,
// e-mail and password) and the local store ("user", "app_prefs").
class AuthLocalDataSource {
public:
    virtual ~AuthLocalDataSource() = default;

    virtual QCoro::Task<std::optional<SessionUser>> readStoredUser() = 0;
    // Stored without its token: the token lives only in the secure store.
    virtual QCoro::Task<void> saveUser(SessionUser user) = 0;
    virtual QCoro::Task<std::optional<AppPrefs>> readAppPrefs() = 0;
    virtual QCoro::Task<void> saveAppPrefs(AppPrefs prefs) = 0;
    virtual QCoro::Task<void> saveToken(QString token) = 0;
    virtual QCoro::Task<void> saveCredentials(QString email, QString password) = 0;
    virtual QCoro::Task<StoredCredentials> readCredentials() = 0;
    // Forgets the session and the quick-access pages.
    virtual QCoro::Task<void> clearSession() = 0;
};

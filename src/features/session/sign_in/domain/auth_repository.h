#pragma once

#include "core/result/result.h"
#include "features/session/sign_in/domain/session_entities.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The session's repository: sign-in, the stored session and the choice of
// restaurant and terminal. Every operation ends with a result, never throws.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<Result<SessionUser>> signIn(QString email, QString password) = 0;
    virtual QCoro::Task<Result<std::optional<SessionUser>>> getStoredUser() = 0;
    virtual QCoro::Task<Result<SessionUser>> restoreSession() = 0;
    virtual QCoro::Task<Result<AppPrefs>> getAppPrefs() = 0;
    virtual QCoro::Task<Result<Unit>> signOutTerminal(qint64 tpvId) = 0;

    virtual QCoro::Task<Result<QList<Restaurant>>> getRestaurants() = 0;
    virtual QCoro::Task<Result<QList<Tpv>>> getAvailableTpvs() = 0;
    virtual QCoro::Task<Result<AppPrefs>> selectTerminal(AppPrefs prefs, SessionUser user) = 0;
};

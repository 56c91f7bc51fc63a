/*
 * Implements the session repository on top of one remote and one local data source. Callers see
 * results only, while both sources report trouble by throwing. The class holds no session state,
 * so what one call leaves for the next lies in the local store or on the server.
 */
#pragma once

#include "features/session/sign_in/domain/auth_repository.h"

#include <memory>

class AuthLocalDataSource;
class AuthRemoteDataSource;

class AuthRepositoryImpl : public AuthRepository {
public:
    AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote, std::shared_ptr<AuthLocalDataSource> local);

    QCoro::Task<Result<SessionUser>> signIn(QString email, QString password) override;
    QCoro::Task<Result<std::optional<SessionUser>>> getStoredUser() override;
    QCoro::Task<Result<SessionUser>> restoreSession() override;
    QCoro::Task<Result<AppPrefs>> getAppPrefs() override;
    QCoro::Task<Result<Unit>> signOutTerminal(qint64 tpvId) override;

    QCoro::Task<Result<QList<Restaurant>>> getRestaurants() override;
    QCoro::Task<Result<QList<Tpv>>> getAvailableTpvs() override;
    QCoro::Task<Result<AppPrefs>> selectTerminal(AppPrefs prefs, SessionUser user) override;

    // The text of the error raised when no restaurant and terminal are stored.
    static const QString kNoStoredChoice;

private:
    // Shared, because the operations with several steps hold their own references while they run.
    std::shared_ptr<AuthRemoteDataSource> m_remote;
    std::shared_ptr<AuthLocalDataSource> m_local;
};

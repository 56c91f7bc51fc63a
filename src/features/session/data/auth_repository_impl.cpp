/*
 * Runs the session operations by combining the remote and local data sources inside guardedAsync,
 * which yields a Result under the given CatchPattern. A step that throws skips the steps after it,
 * so their order decides what has already been sent or stored by then. The lambdas copy the data
 * source pointers and the arguments instead of capturing this, so a running task does not need the
 * repository to stay alive.
 */
#include "features/session/data/auth_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "core/result/exceptions.h"
#include "features/session/data/auth_local_data_source.h"
#include "features/session/data/auth_remote_data_source.h"

const QString AuthRepositoryImpl::kNoStoredChoice =
    QStringLiteral("No hay un restaurante y un TPV seleccionados en este equipo");

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> remote,
                                       std::shared_ptr<AuthLocalDataSource> local)
    : m_remote(std::move(remote)), m_local(std::move(local))
{
}

QCoro::Task<Result<SessionUser>> AuthRepositoryImpl::signIn(QString email, QString password)
{
    co_return co_await guardedAsync<SessionUser>(
        CatchPattern::SN, [remote = m_remote, local = m_local, email, password]() -> QCoro::Task<SessionUser> {
            // The request goes first, so a sign-in that throws leaves the stored credentials and
            // token as they were. The user is not saved here; restoreSession() and
            // selectTerminal() do that.
            SessionUser user = co_await remote->signInRequest(email, password);
            co_await local->saveCredentials(email, password);
            co_await local->saveToken(user.token);
            co_return user;
        });
}

QCoro::Task<Result<std::optional<SessionUser>>> AuthRepositoryImpl::getStoredUser()
{
    co_return co_await guardedAsync<std::optional<SessionUser>>(
        CatchPattern::AC, [local = m_local]() { return local->readStoredUser(); });
}

QCoro::Task<Result<SessionUser>> AuthRepositoryImpl::restoreSession()
{
    co_return co_await guardedAsync<SessionUser>(
        CatchPattern::SN, [remote = m_remote, local = m_local]() -> QCoro::Task<SessionUser> {
            // Signs in again with the stored credentials instead of reusing the stored token, then
            // saves the token and user that came back.
            const StoredCredentials credentials = co_await local->readCredentials();
            SessionUser user = co_await remote->signInRequest(credentials.user, credentials.password);
            co_await local->saveToken(user.token);
            co_await local->saveUser(user);
            co_return user;
        });
}

QCoro::Task<Result<AppPrefs>> AuthRepositoryImpl::getAppPrefs()
{
    co_return co_await guardedAsync<AppPrefs>(CatchPattern::AC, [local = m_local]() -> QCoro::Task<AppPrefs> {
        // An empty optional means that no choice is stored; throwing turns it into a failure, so
        // callers do not have to handle empty prefs.
        std::optional<AppPrefs> prefs = co_await local->readAppPrefs();
        if (!prefs)
            throw CacheException(kNoStoredChoice);
        co_return std::move(*prefs);
    });
}

QCoro::Task<Result<Unit>> AuthRepositoryImpl::signOutTerminal(qint64 tpvId)
{
    co_return co_await guardedAsync<Unit>(
        CatchPattern::AC, [remote = m_remote, local = m_local, tpvId]() -> QCoro::Task<Unit> {
            // The TPV is released remotely first: if that throws, clearSession() is not reached
            // and the local session remains.
            co_await remote->setTpvActive(tpvId, false);
            co_await local->clearSession();
            co_return Unit{};
        });
}

QCoro::Task<Result<QList<Restaurant>>> AuthRepositoryImpl::getRestaurants()
{
    co_return co_await guardedAsync<QList<Restaurant>>(CatchPattern::S,
                                                       [remote = m_remote]() { return remote->fetchRestaurants(); });
}

QCoro::Task<Result<QList<Tpv>>> AuthRepositoryImpl::getAvailableTpvs()
{
    co_return co_await guardedAsync<QList<Tpv>>(CatchPattern::S,
                                                [remote = m_remote]() { return remote->fetchAvailableTpvs(); });
}

QCoro::Task<Result<AppPrefs>> AuthRepositoryImpl::selectTerminal(AppPrefs prefs, SessionUser user)
{
    co_return co_await guardedAsync<AppPrefs>(
        CatchPattern::SA, [remote = m_remote, local = m_local, prefs, user]() -> QCoro::Task<AppPrefs> {
            // The choice is stored only after the remote activation went through, so a TPV that
            // could not be activated is not remembered.
            co_await remote->setTpvActive(prefs.tpv.id, true);
            co_await local->saveAppPrefs(prefs);
            co_await local->saveUser(user);
            co_return prefs;
        });
}

/*
 * Joins the server and the local store into whole session operations and turns what they throw
 * into results. Operations with several steps are coroutines in the unnamed namespace; the methods
 * start them and pass the task to guardedAsync with a catch pattern. The order of the steps
 * matters, because a step that throws ends the operation and leaves the later ones undone.
 */
#include "features/session/sign_in/data/auth_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "core/result/exceptions.h"
#include "features/session/sign_in/data/auth_local_data_source.h"
#include "features/session/sign_in/data/auth_remote_data_source.h"

namespace {

using Remote = std::shared_ptr<AuthRemoteDataSource>;
using Local = std::shared_ptr<AuthLocalDataSource>;

// The steps take the shared pointers by value, so the coroutine keeps the data sources alive while
// it is suspended. The user itself is not saved here; that waits until selectTerminalSteps has a
// terminal to go with it.
QCoro::Task<SessionUser> signInSteps(Remote remote, Local local, QString email, QString password)
{
    SessionUser user = co_await remote->signInRequest(email, password);
    co_await local->saveCredentials(email, password);
    co_await local->saveToken(user.token);
    co_return user;
}

QCoro::Task<SessionUser> restoreSteps(Remote remote, Local local)
{
    // Signs in again with the kept e-mail and password, because the stored user has no token.
    // Local data is rewritten only after the server accepts.
    const StoredCredentials credentials = co_await local->readCredentials();
    SessionUser user = co_await remote->signInRequest(credentials.user, credentials.password);
    co_await local->saveToken(user.token);
    co_await local->saveUser(user);
    co_return user;
}

QCoro::Task<AppPrefs> storedChoiceSteps(Local local)
{
    std::optional<AppPrefs> prefs = co_await local->readAppPrefs();
    // For the callers a missing choice is a failure, not an empty value, so the absent entry is
    // turned into an exception that the guard can catch.
    if (!prefs)
        throw CacheException(AuthRepositoryImpl::kNoStoredChoice);
    co_return std::move(*prefs);
}

QCoro::Task<Unit> signOutSteps(Remote remote, Local local, qint64 tpvId)
{
    // When the terminal cannot be released nothing local is touched.
    co_await remote->setTpvActive(tpvId, false);
    co_await local->clearSession();
    co_return Unit{};
}

QCoro::Task<AppPrefs> selectTerminalSteps(Remote remote, Local local, AppPrefs prefs, SessionUser user)
{
    // The server goes first: if it refuses the terminal, nothing is stored and the earlier choice
    // stays.
    co_await remote->setTpvActive(prefs.tpv.id, true);
    co_await local->saveAppPrefs(prefs);
    // The user is written last because its presence is what makes the next start try to resume. If
    // saving the choice throws, this write does not happen.
    co_await local->saveUser(user);
    co_return prefs;
}

} // namespace

const QString AuthRepositoryImpl::kNoStoredChoice =
    QStringLiteral("No hay un restaurante y un TPV seleccionados en este equipo");

AuthRepositoryImpl::AuthRepositoryImpl(Remote remote, Local local) : m_remote(std::move(remote)), m_local(std::move(local))
{
}

QCoro::Task<Result<SessionUser>> AuthRepositoryImpl::signIn(QString email, QString password)
{
    // The strings are moved into the coroutine's own parameters, so they stay valid across its
    // suspensions.
    return guardedAsync(CatchPattern::SN, signInSteps(m_remote, m_local, std::move(email), std::move(password)));
}

QCoro::Task<Result<std::optional<SessionUser>>> AuthRepositoryImpl::getStoredUser()
{
    return guardedAsync(CatchPattern::AC, m_local->readStoredUser());
}

QCoro::Task<Result<SessionUser>> AuthRepositoryImpl::restoreSession()
{
    return guardedAsync(CatchPattern::SN, restoreSteps(m_remote, m_local));
}

QCoro::Task<Result<AppPrefs>> AuthRepositoryImpl::getAppPrefs()
{
    return guardedAsync(CatchPattern::AC, storedChoiceSteps(m_local));
}

QCoro::Task<Result<Unit>> AuthRepositoryImpl::signOutTerminal(qint64 tpvId)
{
    return guardedAsync(CatchPattern::AC, signOutSteps(m_remote, m_local, tpvId));
}

QCoro::Task<Result<QList<Restaurant>>> AuthRepositoryImpl::getRestaurants()
{
    return guardedAsync(CatchPattern::S, m_remote->fetchRestaurants());
}

QCoro::Task<Result<QList<Tpv>>> AuthRepositoryImpl::getAvailableTpvs()
{
    return guardedAsync(CatchPattern::S, m_remote->fetchAvailableTpvs());
}

QCoro::Task<Result<AppPrefs>> AuthRepositoryImpl::selectTerminal(AppPrefs prefs, SessionUser user)
{
    return guardedAsync(CatchPattern::SA, selectTerminalSteps(m_remote, m_local, std::move(prefs), std::move(user)));
}

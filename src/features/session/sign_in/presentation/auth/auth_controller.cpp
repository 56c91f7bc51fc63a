/*
 * Runs the session's life cycle and publishes it as state. The start-up check goes through three
 * awaited steps, stored user, silent sign-in and terminal choice, and the first that fails or
 * finds nothing ends it as unauthenticated. Each change copies the current state, alters some
 * fields and emits the copy. After each wait the controller may be gone, so a guarded pointer is
 * tested before members are touched.
 */
#include "features/session/sign_in/presentation/auth/auth_controller.h"

#include "ui/frame/first_frame.h"
#include "features/session/terminal/domain/usecases/get_app_prefs.h"
#include "features/session/sign_in/domain/usecases/get_stored_user.h"
#include "features/session/sign_in/domain/usecases/restore_session.h"
#include "features/session/sign_in/domain/usecases/sign_out.h"

#include <QPointer>

AuthController::AuthController(std::shared_ptr<GetStoredUser> getStoredUser,
                               std::shared_ptr<RestoreSession> restoreSession, std::shared_ptr<SignOut> signOut,
                               std::shared_ptr<GetAppPrefs> getAppPrefs, QObject* parent)
    : Controller<AuthState>(AuthState{}, parent),
      m_getStoredUser(std::move(getStoredUser)),
      m_restoreSession(std::move(restoreSession)),
      m_signOut(std::move(signOut)),
      m_getAppPrefs(std::move(getAppPrefs))
{
}

AuthController::~AuthController() = default;

QCoro::Task<void> AuthController::checkSession()
{
    QPointer<AuthController> self(this);
    // The use cases are held here too: the check may outlive the controller.
    const auto getStoredUser = m_getStoredUser;
    const auto restoreSession = m_restoreSession;
    const auto getAppPrefs = m_getAppPrefs;

    AuthState verifying = state();
    verifying.status = AuthenticationStatus::verifying;
    emitState(verifying);

    const Result<std::optional<SessionUser>> stored = co_await (*getStoredUser)();
    // The controller is gone and there is no state to emit, but the hold on the first frame must
    // still end or the window would stay held.
    if (!self) {
        releaseFirstFrame();
        co_return;
    }
    if (stored.isFailure()) {
        endCheckUnauthenticated(stored.failure());
        co_return;
    }
    // No stored user is a normal start, not a failure, so no message is passed on.
    if (!stored.value().has_value()) {
        endCheckUnauthenticated(std::nullopt);
        co_return;
    }

    // The stored user only shows that there is a session to resume; the user that counts is the
    // one the server returns here, with a fresh token.
    const Result<SessionUser> restored = co_await (*restoreSession)();
    if (!self) {
        releaseFirstFrame();
        co_return;
    }
    if (restored.isFailure()) {
        endCheckUnauthenticated(restored.failure());
        co_return;
    }

    const Result<AppPrefs> prefs = co_await (*getAppPrefs)();
    if (!self) {
        releaseFirstFrame();
        co_return;
    }
    // A valid sign-in is not enough: without a stored restaurant and terminal the check still ends
    // unauthenticated.
    prefs.fold([&](const Failure& failure) { endCheckUnauthenticated(failure); },
               [&](const AppPrefs& value) { setAuthenticated(restored.value(), value); });
}

void AuthController::endCheckUnauthenticated(std::optional<Failure> failure)
{
    releaseFirstFrame();
    AuthState next = state();
    next.status = AuthenticationStatus::unauthenticated;
    // Without a failure the message and cause already in the state are left as they were.
    if (failure) {
        next.message = failure->message();
        next.failureCause = failure->cause();
    }
    emitState(next);
}

void AuthController::setAuthenticated(SessionUser user, AppPrefs prefs)
{
    releaseFirstFrame();
    AuthState next = state();
    next.user = std::move(user);
    next.prefs = std::move(prefs);
    next.status = AuthenticationStatus::authenticated;
    emitState(next);
}

QCoro::Task<void> AuthController::reloadAppPrefs()
{
    QPointer<AuthController> self(this);
    const auto getAppPrefs = m_getAppPrefs;
    const Result<AppPrefs> prefs = co_await (*getAppPrefs)();
    if (!self)
        co_return;
    // The state is copied after the wait, so changes made meanwhile are not overwritten by an
    // older copy.
    AuthState next = state();
    prefs.fold(
        [&](const Failure& failure) {
            next.message = failure.message();
            next.failureCause = failure.cause();
        },
        [&](const AppPrefs& value) { next.prefs = value; });
    emitState(next);
}

QCoro::Task<bool> AuthController::signOut()
{
    QPointer<AuthController> self(this);
    const auto signOutTerminal = m_signOut;
    // The terminal's id is read from the state before the first suspension, so later state changes
    // do not alter which terminal is released.
    const Result<Unit> result = co_await (*signOutTerminal)(state().prefs.tpv.id);
    // The caller still learns the outcome, though there is no state left to update.
    if (!self)
        co_return result.isValue();
    AuthState next = state();
    // A refused release keeps the session: the stored user would resume it at
    // the next start anyway, and the terminal is still marked in use.
    const bool signedOut = result.fold(
        [&](const Failure& failure) {
            next.message = failure.message();
            next.failureCause = failure.cause();
            return false;
        },
        [&](const Unit&) {
            // Only the user and the status are reset; the restaurant and terminal stay in the
            // state, just as they stay in the local store.
            next.user = SessionUser::blank();
            next.status = AuthenticationStatus::unauthenticated;
            return true;
        });
    emitState(next);
    co_return signedOut;
}

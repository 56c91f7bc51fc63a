#pragma once

#include "core/state/controller.h"
#include "features/session/sign_in/presentation/auth/auth_state.h"

#include <QCoro/QCoroTask>

#include <memory>

class GetAppPrefs;
class GetStoredUser;
class RestoreSession;
class SignOut;

// The application-wide session controller. The router redirects on its
// status; screens read the user, restaurant and terminal from its state.
// It ends the hold on the window's first frame whichever way the session
// check ends.
class AuthController : public Controller<AuthState> {
    Q_OBJECT
public:
    AuthController(std::shared_ptr<GetStoredUser> getStoredUser, std::shared_ptr<RestoreSession> restoreSession,
                   std::shared_ptr<SignOut> signOut, std::shared_ptr<GetAppPrefs> getAppPrefs,
                   QObject* parent = nullptr);
    ~AuthController() override;

    // Resumes a stored session by signing in again silently.
    QCoro::Task<void> checkSession();

    void setAuthenticated(SessionUser user, AppPrefs prefs);

    // Reads the stored restaurant and terminal again (the current shift id
    // may have changed); only prefs or message change.
    QCoro::Task<void> reloadAppPrefs();

    // Releases the terminal on the server and forgets the local session.
    // Answers whether the terminal is signed out; when it is not, the
    // session stays as it was and message tells why.
    QCoro::Task<bool> signOut();

private:
    void endCheckUnauthenticated(std::optional<Failure> failure);

    std::shared_ptr<GetStoredUser> m_getStoredUser;
    std::shared_ptr<RestoreSession> m_restoreSession;
    std::shared_ptr<SignOut> m_signOut;
    std::shared_ptr<GetAppPrefs> m_getAppPrefs;
};

#pragma once

#include "model/enums/status_enums.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AuthController;
class LoginForm;
class SignInController;
class WaveBackground;

// The screen of "/login": the sign-in card over the wave background. It also
// tells when the session check ends because the server cannot be reached.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    LoginPage(std::shared_ptr<SignInController> controller, AuthController* auth, QWidget* parent = nullptr);
    ~LoginPage() override;

    SignInController* controller() const { return m_controller.get(); }

    // The card's share of the page width at a window width: 0.8 up to 450,
    // 0.7 up to 730, 0.5 beyond.
    static double formWidthFactor(int windowWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onStateChanged();
    void onSessionChanged();
    void placeForm();

    std::shared_ptr<SignInController> m_controller;
    QPointer<AuthController> m_auth;
    AuthenticationStatus m_sessionStatus = AuthenticationStatus::verifying;
    WaveBackground* m_background;
    LoginForm* m_form;
};

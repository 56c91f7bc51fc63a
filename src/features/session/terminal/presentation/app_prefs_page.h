#pragma once

#include "features/session/sign_in/domain/session_entities.h"

#include <QWidget>

#include <memory>

class AppPrefsView;
class AuthController;
class TerminalSetupController;

// The screen of "/app-prefs", reached after the sign-in with the signed-in
// user: an app bar "Preferencias" with a way back, over AppPrefsView.
class AppPrefsPage : public QWidget {
    Q_OBJECT
public:
    AppPrefsPage(std::shared_ptr<TerminalSetupController> controller, AuthController* auth, SessionUser user,
                 QWidget* parent = nullptr);
    ~AppPrefsPage() override;

    TerminalSetupController* controller() const { return m_controller.get(); }

private:
    std::shared_ptr<TerminalSetupController> m_controller;
    AppPrefsView* m_view;
};

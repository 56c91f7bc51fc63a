#pragma once

#include "ui/widgets/dialog_frame.h"

#include <QPointer>

class AuthController;
class QLabel;
class QPushButton;

// Asks before signing the terminal out. "Aceptar" signs out and leaves the
// dialog open: the router's move to "/login" removes it. When the sign-out
// fails the dialog stays, tells why and lets the operator try again.
class SignOutDialog : public DialogFrame {
    Q_OBJECT
public:
    explicit SignOutDialog(AuthController* auth, QWidget* parent = nullptr);

    // Opens the dialog over parent; it deletes itself once closed.
    static SignOutDialog* ask(AuthController* auth, QWidget* parent);

private:
    void signOut();

    QPointer<AuthController> m_auth;
    QLabel* m_error;
    QPushButton* m_accept;
};

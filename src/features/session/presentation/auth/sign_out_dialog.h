#pragma once

#include <QDialog>
#include <QPointer>

class AuthController;
class QLabel;
class QPushButton;

// Asks before signing the terminal out. "Aceptar" signs out and leaves the
// dialog open: the router's move to "/login" removes it. When the sign-out
// fails the dialog stays, tells why and lets the operator try again.
class SignOutDialog : public QDialog {
    Q_OBJECT
public:
    explicit SignOutDialog(AuthController* auth, QWidget* parent = nullptr);

    void accept() override;

private:

    QPointer<AuthController> m_auth;
    QLabel* m_error;
    QPushButton* m_accept;
};

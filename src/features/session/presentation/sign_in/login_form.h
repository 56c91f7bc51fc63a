#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
struct SignInState;

// The raised card of the sign-in screen: title, e-mail and password fields
// with their error texts, and "Ingresar" (a progress bar while submitting).
class LoginForm : public QFrame {
    Q_OBJECT
public:
    explicit LoginForm(QWidget* parent = nullptr);

    void render(const SignInState& state);

Q_SIGNALS:
    void emailEdited(const QString& text);
    void passwordEdited(const QString& text);
    void togglePasswordRequested();
    void submitRequested();

private:
    QLineEdit* m_email;
    QLabel* m_emailError;
    QLineEdit* m_password;
    QToolButton* m_togglePassword;
    QLabel* m_passwordError;
    QPushButton* m_submit;
    QProgressBar* m_progress;
};

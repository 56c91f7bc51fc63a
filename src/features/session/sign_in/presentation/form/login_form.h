#pragma once

#include <QFrame>

class LabeledTextField;
class QProgressBar;
class QPushButton;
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
    LabeledTextField* m_email;
    LabeledTextField* m_password;
    QPushButton* m_submit;
    QProgressBar* m_progress;
};

/*
 * Builds the sign-in card and keeps it free of logic. User actions leave as signals, and what the
 * card shows comes back through render, which takes the whole SignInState each time. The form does
 * not change its error texts, password visibility or progress bar on its own, so its owner must
 * call render after each state change.
 */
#include "features/session/presentation/sign_in/login_form.h"

#include "features/session/presentation/sign_in/sign_in_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates an error label that starts hidden. The name lets style sheets and lookups find it.
QLabel* errorLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #F44336;"));
    label->hide();
    return label;
}

// An absent text both empties and hides the label, and a hidden widget takes no room in the
// layout, so the fields below move up.
void showError(QLabel* label, const std::optional<QString>& text)
{
    label->setText(text.value_or(QString()));
    label->setVisible(text.has_value());
}

} // namespace

LoginForm::LoginForm(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("loginForm"));
    setFrameShape(QFrame::StyledPanel);
    // Fills the card with its own background, so what lies behind it does not show through.
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Iniciar sesión"), this);
    title->setObjectName(QStringLiteral("loginTitle"));
    QFont titleFont = title->font();
    // Scales from the current font: 10 points become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setPlaceholderText(QStringLiteral("Correo electronico"));
    // These hints guide input methods such as on-screen keyboards; they do not validate the
    // address.
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_email->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QLineEdit::LeadingPosition);
    m_emailError = errorLabel(QStringLiteral("emailError"), this);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setPlaceholderText(QStringLiteral("Contraseña"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->addAction(style()->standardIcon(QStyle::SP_DialogNoButton), QLineEdit::LeadingPosition);
    // The button has no text or tooltip until render sets them, so render must also run once at
    // the start.
    m_togglePassword = new QToolButton(this);
    m_togglePassword->setObjectName(QStringLiteral("togglePasswordButton"));
    m_togglePassword->setCursor(Qt::PointingHandCursor);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the field all the width the button leaves.
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(m_togglePassword);
    m_passwordError = errorLabel(QStringLiteral("passwordError"), this);

    m_submit = new QPushButton(QStringLiteral("Ingresar"), this);
    m_submit->setObjectName(QStringLiteral("signInButton"));
    m_submit->setDefault(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("signInProgress"));
    // Equal minimum and maximum make the bar a busy indicator, as the duration is unknown.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 24);
    layout->setSpacing(4);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(m_email);
    layout->addWidget(m_emailError);
    layout->addSpacing(16);
    layout->addLayout(passwordRow);
    layout->addWidget(m_passwordError);
    layout->addSpacing(20);
    layout->addWidget(m_submit);
    layout->addWidget(m_progress);

    // textEdited reports only changes made by the user, so setting the text from code would not
    // send these signals.
    connect(m_email, &QLineEdit::textEdited, this, &LoginForm::emailEdited);
    connect(m_password, &QLineEdit::textEdited, this, &LoginForm::passwordEdited);
    connect(m_togglePassword, &QToolButton::clicked, this, &LoginForm::togglePasswordRequested);
    connect(m_submit, &QPushButton::clicked, this, &LoginForm::submitRequested);
    // Return in either field submits just as the button does.
    connect(m_email, &QLineEdit::returnPressed, this, &LoginForm::submitRequested);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginForm::submitRequested);
}

void LoginForm::render(const SignInState& state)
{
    showError(m_emailError, state.email.shownMessage());
    showError(m_passwordError, state.password.shownMessage());

    // Changing the echo mode alters only how the password is displayed, not the text held.
    m_password->setEchoMode(state.obscurePassword ? QLineEdit::Password : QLineEdit::Normal);
    // An open eye offers to show the hidden text, a crossed one to hide it.
    m_togglePassword->setText(state.obscurePassword ? QStringLiteral("👁") : QStringLiteral("⊘"));
    m_togglePassword->setToolTip(state.obscurePassword ? QStringLiteral("Mostrar contraseña")
                                                       : QStringLiteral("Ocultar contraseña"));

    const bool submitting = state.status == SendFormStatus::submitting;
    // The button and the bar are shown in turn, so the button cannot be clicked while a submission
    // runs. Any other status brings it back.
    m_submit->setVisible(!submitting);
    m_progress->setVisible(submitting);
}

/*
 * Builds the sign-in card and keeps it free of logic: edits, the password toggle and submission
 * leave as signals, and what is shown comes back through render. The form holds no copy of the
 * state, so the owner must call render after each change.
 */
#include "features/session/sign_in/presentation/form/login_form.h"

#include "ui/widgets/labeled_text_field.h"
#include "features/session/sign_in/presentation/form/sign_in_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

LoginForm::LoginForm(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("loginForm"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Iniciar sesión"), this);
    title->setObjectName(QStringLiteral("loginTitle"));
    QFont titleFont = title->font();
    // Scaled from the inherited font, so the title follows the application's text size: 10 points
    // become 16.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    LabeledTextFieldOptions email;
    email.objectName = QStringLiteral("emailField");
    email.label = QStringLiteral("Correo electrónico");
    // The callback captures this, which holds because the field is a child of the form and is
    // destroyed with it.
    email.onChanged = [this](const QString& text) { Q_EMIT emailEdited(text); };
    email.prefixIcon = AppIcon::person;
    email.keyboardType = KeyboardType::emailAddress;
    m_email = new LabeledTextField(std::move(email), this);

    LabeledTextFieldOptions password;
    password.objectName = QStringLiteral("passwordField");
    password.label = QStringLiteral("Contraseña");
    password.onChanged = [this](const QString& text) { Q_EMIT passwordEdited(text); };
    password.prefixIcon = AppIcon::lock;
    password.obscureText = true;
    // Only a request: the field changes when render receives a state with the new obscurePassword.
    password.onToggleObscure = [this] { Q_EMIT togglePasswordRequested(); };
    m_password = new LabeledTextField(std::move(password), this);

    m_submit = new QPushButton(QStringLiteral("Ingresar"), this);
    m_submit->setObjectName(QStringLiteral("signInButton"));
    m_submit->setProperty("posRole", QStringLiteral("filledButton"));
    m_submit->setDefault(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("signInProgress"));
    // An equal minimum and maximum of 0 makes Qt show a busy indicator, as the length of the
    // sign-in is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 24);
    // The default spacing is off, so the gaps are exactly the ones added below: 20 under the
    // title, 16 between the fields and 20 above the button.
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(20);
    layout->addWidget(m_email);
    layout->addSpacing(16);
    layout->addWidget(m_password);
    layout->addSpacing(20);
    layout->addWidget(m_submit);
    layout->addWidget(m_progress);

    connect(m_submit, &QPushButton::clicked, this, &LoginForm::submitRequested);
    // Return in either field takes the same path as a click on the button.
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &LoginForm::submitRequested);
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, &LoginForm::submitRequested);
}

void LoginForm::render(const SignInState& state)
{
    m_email->setErrorText(state.email.shownMessage());
    m_password->setErrorText(state.password.shownMessage());
    m_password->setObscureText(state.obscurePassword);

    const bool submitting = state.status == SendFormStatus::submitting;
    // Button and bar are shown in turn. A hidden widget takes no room in the layout, so the two
    // share one place on the card.
    m_submit->setVisible(!submitting);
    m_progress->setVisible(submitting);
}

/*
 * Builds the confirmation dialog and runs the sign-out when it is accepted. The result arrives
 * later through a continuation, which either leaves the dialog as it is or shows the controller's
 * message.
 */
#include "features/session/presentation/auth/sign_out_dialog.h"

#include "features/session/presentation/auth/auth_controller.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SignOutDialog::SignOutDialog(AuthController* auth, QWidget* parent) : QDialog(parent), m_auth(auth)
{
    setObjectName(QStringLiteral("signOutDialog"));
    auto* question = new QLabel(QStringLiteral("¿Estás seguro de cerrar sesión?"), this);
    question->setAlignment(Qt::AlignCenter);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("signOutError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #F44336;"));
    m_error->hide();

    auto* buttons = new QDialogButtonBox(this);
    auto* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("signOutCancel"));
    cancel->setStyleSheet(QStringLiteral("color: #F44336;"));
    m_accept = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    m_accept->setObjectName(QStringLiteral("signOutAccept"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    // This reaches the override below, which does not call QDialog::accept, so the button alone
    // does not close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &SignOutDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SignOutDialog::reject);
}

void SignOutDialog::accept()
{
    if (!m_auth)
        return;
    // Disabled until a failure is reported, so a second click cannot start another sign-out. The
    // text of an earlier failure is hidden for the new attempt.
    m_accept->setEnabled(false);
    m_error->hide();
    // The dialog may be deleted before the sign-out finishes, so the continuation checks this
    // guard before it uses any member.
    QPointer<SignOutDialog> self(this);
    m_auth->signOut().then([self](bool signedOut) {
        if (!self || signedOut || !self->m_auth)
            return;
        self->m_error->setText(self->m_auth->state().message);
        self->m_error->show();
        self->m_accept->setEnabled(true);
    });
}

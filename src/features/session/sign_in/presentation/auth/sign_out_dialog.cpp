/*
 * Asks for confirmation and runs the sign-out through the session controller. Accepting starts an
 * asynchronous call, and its answer either leaves the dialog to the router or shows the failure
 * and enables the button again.
 */
#include "features/session/sign_in/presentation/auth/sign_out_dialog.h"

#include "features/session/sign_in/presentation/auth/auth_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SignOutDialog::SignOutDialog(AuthController* auth, QWidget* parent)
    : DialogFrame(parent, QStringLiteral("signOutDialog"), QStringLiteral("¿Estás seguro de cerrar sesión?")),
      m_auth(auth)
{
    // The title label belongs to the base class and is reached by its object name; if none is
    // found the alignment is skipped.
    if (auto* title = findChild<QLabel*>(QStringLiteral("signOutDialogTitle")))
        title->setAlignment(Qt::AlignCenter);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("signOutDialogError"));
    m_error->setProperty("posRole", QStringLiteral("fieldError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->hide();
    content()->addWidget(m_error);

    QPushButton* cancel = addAction(QStringLiteral("Cancelar"), QStringLiteral("signOutDialogCancel"), "red");
    m_accept = addAction(QStringLiteral("Aceptar"), QStringLiteral("signOutDialogAccept"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &SignOutDialog::signOut);
}

SignOutDialog* SignOutDialog::ask(AuthController* auth, QWidget* parent)
{
    auto* dialog = new SignOutDialog(auth, parent);
    dialog->present();
    return dialog;
}

void SignOutDialog::signOut()
{
    if (!m_auth)
        return;
    // Disabled during the wait, so a second click cannot start another sign-out.
    m_accept->setEnabled(false);
    m_error->hide();
    QPointer<SignOutDialog> self(this);
    // The answer may come after the dialog is destroyed, so the callback holds a guarded pointer
    // and tests it first. On success the button stays disabled.
    m_auth->signOut().then([self](bool signedOut) {
        if (!self || signedOut || !self->m_auth)
            return;
        self->m_error->setText(self->m_auth->state().message);
        self->m_error->show();
        self->m_accept->setEnabled(true);
    });
}

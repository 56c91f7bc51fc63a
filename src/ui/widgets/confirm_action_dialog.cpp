/*
 * Builds a two-button question on DialogFrame. Cancelling rejects the dialog, while accepting
 * hands the dialog itself to the stored action, which decides whether it closes.
 */
#include "ui/widgets/confirm_action_dialog.h"

#include <QPushButton>

ConfirmActionDialog::ConfirmActionDialog(QWidget* parent, const QString& title, Action onAccept)
    : DialogFrame(parent, QStringLiteral("confirmActionDialog"), title), m_onAccept(std::move(onAccept))
{
    QPushButton* cancel = addAction(QStringLiteral("Cancelar"), QStringLiteral("confirmActionDialogCancel"), "error");
    QPushButton* accept = addAction(QStringLiteral("Aceptar"), QStringLiteral("confirmActionDialogAccept"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, [this] {
        // With an empty action the button does nothing and the dialog stays open.
        if (m_onAccept)
            m_onAccept(*this);
    });
}

ConfirmActionDialog* ConfirmActionDialog::ask(QWidget* parent, const QString& title, Action onAccept)
{
    auto* dialog = new ConfirmActionDialog(parent, title, std::move(onAccept));
    dialog->present();
    // The dialog deletes itself once closed, so the pointer must not outlive that.
    return dialog;
}

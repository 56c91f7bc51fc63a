/*
 * Adds a wrapped message and two closing buttons to DialogFrame. Both buttons go straight to
 * QDialog's reject and accept, so the caller hears the outcome through the accepted signal that
 * ask connects before presenting.
 */
#include "ui/widgets/confirm_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(QWidget* parent, const QString& title, const QString& message)
    : DialogFrame(parent, QStringLiteral("confirmDialog"), title)
{
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("confirmDialogMessage"));
    text->setWordWrap(true);
    // Markup in the message is shown literally.
    text->setTextFormat(Qt::PlainText);
    content()->addWidget(text);
    QPushButton* close = addAction(QStringLiteral("Cerrar"), QStringLiteral("confirmDialogClose"), "red");
    QPushButton* accept = addAction(QStringLiteral("Aceptar"), QStringLiteral("confirmDialogAccept"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
}

ConfirmDialog* ConfirmDialog::ask(QWidget* parent, const QString& title, const QString& message,
                                  QObject* receiver, std::function<void()> onAccepted)
{
    auto* dialog = new ConfirmDialog(parent, title, message);
    // The receiver is the connection's context, which ends the connection when it is destroyed;
    // for a null receiver the dialog takes that role.
    if (onAccepted)
        connect(dialog, &QDialog::accepted, receiver ? receiver : dialog, std::move(onAccepted));
    dialog->present();
    return dialog;
}

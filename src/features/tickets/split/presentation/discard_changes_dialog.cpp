/*
 * Asks whether edits may be thrown away and maps the two buttons to the accept and reject of
 * QDialog. The static ask builds the dialog, hooks the callback to accepted and only then presents
 * it, so rejecting runs nothing.
 */
#include "features/tickets/split/presentation/discard_changes_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DiscardChangesDialog::DiscardChangesDialog(QWidget* parent)
    : DialogFrame(parent, QStringLiteral("discardChangesDialog"), QStringLiteral("Cambios no guardados"))
{
    auto* text = new QLabel(QStringLiteral("¿Estás seguro de que deseas descartar los cambios realizados?"), this);
    text->setObjectName(QStringLiteral("discardChangesDialogMessage"));
    text->setWordWrap(true);
    content()->addWidget(text);
    QPushButton* discard = addAction(QStringLiteral("Descartar cambios"), QStringLiteral("discardChangesDialogAccept"));
    QPushButton* keep = addAction(QStringLiteral("Continuar editando"), QStringLiteral("discardChangesDialogKeep"));
    connect(discard, &QPushButton::clicked, this, &QDialog::accept);
    connect(keep, &QPushButton::clicked, this, &QDialog::reject);
}

DiscardChangesDialog* DiscardChangesDialog::ask(QWidget* parent, QObject* receiver, std::function<void()> onDiscard)
{
    auto* dialog = new DiscardChangesDialog(parent);
    // The receiver is the connection's context: once it is destroyed, Qt drops the connection and
    // onDiscard can't run on a dead object. Without a receiver the dialog itself is the context.
    if (onDiscard)
        connect(dialog, &QDialog::accepted, receiver ? receiver : dialog, std::move(onDiscard));
    dialog->present();
    return dialog;
}

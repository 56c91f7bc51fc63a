/*
 * A push button that closes its dialog or route when clicked; without autoDefault, Enter does not
 * pick it in a dialog.
 */
#include "ui/widgets/cancel_button.h"

#include "ui/widgets/close_current.h"

CancelButton::CancelButton(QWidget* parent) : QPushButton(QStringLiteral("Cancelar"), parent)
{
    setObjectName(QStringLiteral("cancelButton"));
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { closeCurrentDialogOrRoute(this); });
}

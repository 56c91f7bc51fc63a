/*
 * A button that closes the dialog or route it sits in.
 */
#include "core/widgets/cancel_button.h"

#include "core/widgets/close_current.h"

CancelButton::CancelButton(QWidget* parent) : QPushButton(QStringLiteral("Cancel"), parent)
{
    setObjectName(QStringLiteral("cancelButton"));
    // In a dialog, Enter could otherwise press it.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { closeCurrentDialogOrRoute(this); });
}

#pragma once

#include "ui/widgets/dialog_frame.h"

#include <functional>

// A question whose "Aceptar" runs the caller's action and does nothing
// else: the action closes the dialog (accept/reject) when it wants to.
// "Cancelar" closes it without a result.
class ConfirmActionDialog : public DialogFrame {
    Q_OBJECT
public:
    using Action = std::function<void(QDialog& dialog)>;

    ConfirmActionDialog(QWidget* parent, const QString& title, Action onAccept);

    static ConfirmActionDialog* ask(QWidget* parent, const QString& title, Action onAccept);

private:
    Action m_onAccept;
};

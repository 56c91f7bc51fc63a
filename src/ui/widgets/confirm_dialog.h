#pragma once

#include "ui/widgets/dialog_frame.h"

#include <functional>

// A yes-or-no question: "Cerrar" closes it without a result, "Aceptar"
// with true.
class ConfirmDialog : public DialogFrame {
    Q_OBJECT
public:
    ConfirmDialog(QWidget* parent, const QString& title, const QString& message);

    // Opens the dialog; onAccepted runs only for "Aceptar" and only while
    // receiver lives. Closing it any other way gives nothing.
    static ConfirmDialog* ask(QWidget* parent, const QString& title, const QString& message,
                              QObject* receiver, std::function<void()> onAccepted);
};

#pragma once

#include "ui/widgets/dialog_frame.h"

#include <functional>

// "Cambios no guardados": asked before the split editor is left.
// "Descartar cambios" closes it with true, "Continuar editando" without a
// value.
class DiscardChangesDialog : public DialogFrame {
    Q_OBJECT
public:
    explicit DiscardChangesDialog(QWidget* parent);

    // onDiscard runs only for "Descartar cambios" and only while receiver lives.
    static DiscardChangesDialog* ask(QWidget* parent, QObject* receiver, std::function<void()> onDiscard);
};

#pragma once

#include "features/sales/presentation/screen/sale_screen_context.h"
#include "features/sales/presentation/screen/save_completion_watch.h"
#include "ui/widgets/dialog_frame.h"

class CancelButton;
class LabeledTextField;
class QProgressBar;
class RequestHold;
class SaveButton;

// "Guardar Ticket": the name and comment of the order's ticket. Opened from
// "Guardar" it saves the order as a new open ticket (or its changes);
// opened to edit it only writes the texts into the loaded ticket. Its
// state lives in the order, so a typed comment outlives the dialog.
class SaveTicketDialog : public DialogFrame {
    Q_OBJECT
public:
    SaveTicketDialog(QWidget* parent, const SaleScreenContext& context, bool isEditOnly);

    // Opens the dialog over parent; it deletes itself once closed.
    static SaveTicketDialog* open(QWidget* parent, const SaleScreenContext& context, bool isEditOnly);

    bool isEditOnly() const { return m_isEditOnly; }

public Q_SLOTS:
    // Refused while the save runs: its outcome closes the dialog.
    void reject() override;

private:
    void orderChanged();
    void render();

    const SaleScreenContext& m_context;
    bool m_isEditOnly;
    LabeledTextField* m_name;
    LabeledTextField* m_comment;
    CancelButton* m_cancel;
    SaveButton* m_save;
    QProgressBar* m_saving;
    RequestHold* m_hold;
    SaveCompletionWatch m_saves;
};

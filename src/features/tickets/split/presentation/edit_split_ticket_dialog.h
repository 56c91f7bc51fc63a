#pragma once

#include "ui/widgets/dialog_frame.h"

#include <QPointer>

class LabeledTextField;
class SplitTicketController;

// "Editar Ticket": one draft's name and comments, edited through the
// editor's controller. Closes itself once the draft took them.
class EditSplitTicketDialog : public DialogFrame {
    Q_OBJECT
public:
    EditSplitTicketDialog(QWidget* parent, SplitTicketController& controller, int draftNumber);

    // Starts the edit of the draft and opens the dialog over parent.
    static EditSplitTicketDialog* open(QWidget* parent, SplitTicketController& controller, int draftNumber);

private:
    void controllerChanged();

    QPointer<SplitTicketController> m_controller;
    int m_draftNumber;
    LabeledTextField* m_name;
    LabeledTextField* m_comments;
};

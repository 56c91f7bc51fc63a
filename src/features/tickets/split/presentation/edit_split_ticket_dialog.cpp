/*
 * Edits one draft's name and comments without holding the text itself: each change goes to the
 * controller, and the controller's state comes back through controllerChanged. Saving asks the
 * controller to validate; a valid edit is then applied to the draft by this dialog, and the
 * success that follows closes it. The edit has to be started before the dialog is built, as open
 * does.
 */
#include "features/tickets/split/presentation/edit_split_ticket_dialog.h"

#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/save_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditSplitTicketDialog::EditSplitTicketDialog(QWidget* parent, SplitTicketController& controller, int draftNumber)
    : DialogFrame(parent, QStringLiteral("editSplitTicketDialog"), QStringLiteral("Editar Ticket")),
      m_controller(&controller), m_draftNumber(draftNumber)
{
    const SplitTicketState& state = controller.state();
    // The field and button callbacks hold a QPointer, so a dialog that outlives the controller
    // does nothing instead of calling a deleted object.
    QPointer<SplitTicketController> target(&controller);
    m_name = new LabeledTextField({.objectName = QStringLiteral("splitTicketNameField"),
                                   .label = QStringLiteral("Nombre"),
                                   .onChanged = [target](const QString& text) {
                                       if (target)
                                           target->nameChanged(text);
                                   },
                                   .errorText = simpleTextErrorMessage(state.nameInput),
                                   .initialValue = state.nameInput.value()},
                                  this);
    m_comments = new LabeledTextField({.objectName = QStringLiteral("splitTicketCommentField"),
                                       .label = QStringLiteral("Comentario"),
                                       .onChanged = [target](const QString& text) {
                                           if (target)
                                               target->commentsChanged(text);
                                       },
                                       .initialValue = state.commentsInput.value(),
                                       .maxLines = 4},
                                      this);
    content()->addWidget(m_name);
    content()->addSpacing(16);
    content()->addWidget(m_comments);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new CancelButton(this));
    auto* save = new SaveButton(
        [target] {
            if (target)
                target->submitEdit();
        },
        this);
    save->setObjectName(QStringLiteral("splitTicketSaveButton"));
    row->addWidget(save);
    content()->addLayout(row);

    // At least two fifths of the window's width: 1280 gives 512.
    if (parent)
        setMinimumWidth(parent->window()->width() * 2 / 5);
    connect(&controller, &ControllerBase::stateChanged, this, &EditSplitTicketDialog::controllerChanged);
}

EditSplitTicketDialog* EditSplitTicketDialog::open(QWidget* parent, SplitTicketController& controller,
                                                   int draftNumber)
{
    // Must come before the constructor, which takes the fields' initial texts from the state that
    // startEdit fills; otherwise they would show the previous edit.
    controller.startEdit(draftNumber);
    auto* dialog = new EditSplitTicketDialog(parent, controller, draftNumber);
    dialog->present();
    return dialog;
}

void EditSplitTicketDialog::controllerChanged()
{
    if (!m_controller)
        return;
    const SplitTicketState& state = m_controller->state();
    m_name->setErrorText(simpleTextErrorMessage(state.nameInput));
    // Validate means that submitEdit accepted the texts. Only the dialog knows which draft they
    // belong to, so it passes the number to applyEdit. That sets success in a further state
    // change, which is the one that closes the dialog. If applyEdit refuses the draft, because it
    // is out of range or already created, no success comes and the dialog stays open.
    if (state.editStatus == SendFormStatus::validate) {
        m_controller->applyEdit(m_draftNumber);
        return;
    }
    if (state.editStatus == SendFormStatus::success)
        close();
}

/*
 * Writes the ticket's name and comment into the order as they are typed and reacts to the order's
 * states. Saving takes two steps: the button asks the order to validate its form, and when the
 * validate state arrives, orderChanged() starts the write that fits the ticket. Later states lock
 * the fields through render() and finally close the dialog. The order controller must exist when
 * the dialog is built, while later calls may find it gone.
 */
#include "features/sales/presentation/screen/save_ticket_dialog.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/labeled_text_field.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/save_button.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include <utility>

SaveTicketDialog::SaveTicketDialog(QWidget* parent, const SaleScreenContext& context, bool isEditOnly)
    : DialogFrame(parent, QStringLiteral("saveTicketDialog"), QStringLiteral("Guardar Ticket")),
      m_context(context), m_isEditOnly(isEditOnly)
{
    CurrentOrderController* order = context.order;
    // The name starts at its default every time the order is saved anew;
    // editing starts from the loaded ticket's texts.
    if (!isEditOnly)
        order->setDefaultTicketName();
    // Read after the default name is set, so the fields below start with that name.
    const CurrentOrderState& state = order->state();

    m_name = new LabeledTextField({.objectName = QStringLiteral("ticketNameField"),
                                   .label = QStringLiteral("Nombre"),
                                   .onChanged = [order](const QString& text) { order->setTicketName(text); },
                                   .errorText = simpleTextErrorMessage(state.nameInput),
                                   .initialValue = state.nameInput.value(),
                                   .maxLength = 70},
                                  this);
    m_comment = new LabeledTextField({.objectName = QStringLiteral("ticketCommentField"),
                                      .label = QStringLiteral("Comentario"),
                                      .onChanged = [order](const QString& text) { order->setTicketComments(text); },
                                      .initialValue = state.commentsInput.value(),
                                      .maxLines = 8,
                                      .maxLength = 240},
                                     this);
    content()->addWidget(m_name);
    content()->addWidget(m_comment);

    auto* row = new QHBoxLayout;
    m_cancel = new CancelButton(this);
    // The click starts no request itself; orderChanged() does, once the order reports that its
    // form is valid.
    m_save = new SaveButton([order] { order->validateTicketForm(); }, this);
    m_save->setObjectName(QStringLiteral("saveTicketButton"));
    // While the save runs, name and comment are what it carries.
    m_hold = new RequestHold(this);
    m_saving = m_hold->makeIndicator(this, QStringLiteral("saveTicketProgress"));
    m_hold->guard({m_name, m_comment, m_cancel, m_save});
    row->addStretch();
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    row->addWidget(m_saving);
    content()->addLayout(row);

    // Two fifths of the parent's window: 1000 pixels wide gives a minimum of 400.
    if (parent)
        setMinimumWidth(parent->window()->width() * 2 / 5);
    connect(order, &ControllerBase::stateChanged, this, &SaveTicketDialog::orderChanged);
    // Shows a write that was already running when the dialog opened, since no signal will repeat
    // that state.
    render();
}

SaveTicketDialog* SaveTicketDialog::open(QWidget* parent, const SaleScreenContext& context, bool isEditOnly)
{
    auto* dialog = new SaveTicketDialog(parent, context, isEditOnly);
    dialog->present();
    return dialog;
}

// Runs on each state of the order, so the lock, the save button and the name's error follow the
// order and not the clicks made here.
void SaveTicketDialog::render()
{
    const CurrentOrderState& state = m_context.order->state();
    m_name->setErrorText(simpleTextErrorMessage(state.nameInput));
    m_hold->setHeld(state.isWriting());
    m_save->setVisible(!state.isWriting());
}

void SaveTicketDialog::reject()
{
    // The order's own state: the screen may close the dialog on a success
    // before the dialog has heard of it.
    if (m_context.order && m_context.order->state().isWriting())
        return;
    DialogFrame::reject();
}

void SaveTicketDialog::orderChanged()
{
    CurrentOrderController* order = m_context.order;
    if (!order)
        return;
    const CurrentOrderState& state = order->state();
    render();
    // Editing applies the texts to the loaded ticket, an order without a ticket is saved as a new
    // one, and the rest is saved as changes. The restaurant and employee are read at this moment,
    // not when the dialog opened.
    if (state.saveStatus == SendFormStatus::validate) {
        const qint64 restaurant = m_context.restaurantId();
        const qint64 employee = m_context.employee().id;
        if (m_isEditOnly)
            order->applyTicketDetails();
        else if (!state.hasTicket())
            order->saveNewTicket(restaurant, employee);
        else
            order->saveTicketChanges(restaurant, employee, TicketUpdatedAfter::saveChanges);
        // The outcome comes with later states, so nothing is closed in this pass.
        return;
    }
    // Closes at once, whatever the window's width, unlike the finished save below.
    if (state.detailsEdited) {
        close();
        return;
    }
    // The watch compares each state with the one it was given before, so it has to be called for
    // the submitting state too. Submitting followed by a fresh order's state counts as success;
    // submitting followed by failure does not, and the dialog stays open with its texts.
    if (!m_saves.justSucceeded(state))
        return;
    // On a narrow window the sale screen closes the dialog after a save.
    if (!SaleWindow::isNarrow(parentWidget() ? parentWidget() : this))
        close();
}

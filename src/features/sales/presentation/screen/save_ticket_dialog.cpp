#include "features/sales/presentation/screen/save_ticket_dialog.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "ui/widgets/cancel_button.h"
#include "ui/widgets/labeled_text_field.h"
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
    m_save = new SaveButton([order] { order->validateTicketForm(); }, this);
    m_save->setObjectName(QStringLiteral("saveTicketButton"));
    m_saving = new QProgressBar(this);
    m_saving->setObjectName(QStringLiteral("saveTicketProgress"));
    m_saving->setRange(0, 0);
    row->addStretch();
    row->addWidget(m_cancel);
    row->addWidget(m_save);
    row->addWidget(m_saving);
    content()->addLayout(row);

    if (parent)
        setMinimumWidth(parent->window()->width() * 2 / 5);
    connect(order, &ControllerBase::stateChanged, this, &SaveTicketDialog::orderChanged);
    render();
}

SaveTicketDialog* SaveTicketDialog::open(QWidget* parent, const SaleScreenContext& context, bool isEditOnly)
{
    auto* dialog = new SaveTicketDialog(parent, context, isEditOnly);
    dialog->present();
    return dialog;
}

void SaveTicketDialog::render()
{
    const CurrentOrderState& state = m_context.order->state();
    m_name->setErrorText(simpleTextErrorMessage(state.nameInput));
    const bool submitting = state.saveStatus == SendFormStatus::submitting;
    m_save->setVisible(!submitting);
    m_saving->setVisible(submitting);
    m_cancel->setEnabled(!submitting);
}

void SaveTicketDialog::orderChanged()
{
    CurrentOrderController* order = m_context.order;
    if (!order)
        return;
    const CurrentOrderState& state = order->state();
    render();
    if (state.saveStatus == SendFormStatus::validate) {
        const qint64 restaurant = m_context.restaurantId();
        const qint64 employee = m_context.employee().id;
        if (m_isEditOnly)
            order->applyTicketDetails();
        else if (!state.hasTicket())
            order->saveNewTicket(restaurant, employee);
        else
            order->saveTicketChanges(restaurant, employee, TicketUpdatedAfter::saveChanges);
        return;
    }
    if (state.detailsEdited) {
        close();
        return;
    }
    if (!m_saves.justSucceeded(state))
        return;
    // On a narrow window the sale screen closes the dialog after a save.
    if (!SaleWindow::isNarrow(parentWidget() ? parentWidget() : this))
        close();
}

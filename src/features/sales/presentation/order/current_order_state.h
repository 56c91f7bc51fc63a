#pragma once

#include "core/forms/simple_text_input.h"
#include "model/enums/status_enums.h"
#include "model/enums/ticket_enums.h"
#include "model/staff/customer.h"
#include "model/tickets/order_item.h"
#include "model/tickets/ticket.h"

#include <QList>
#include <QString>

// The order being built on the sale screen.
struct CurrentOrderState {
    // The open ticket the order belongs to; the blank ticket: a new order.
    Ticket ticket;
    AddProductStatus addStatus = AddProductStatus::initial;
    // The order lines, in display order.
    QList<OrderItem> items;
    // The chosen order type: a delivery method's name.
    SimpleTextInput orderTypeInput;
    // The save form's progress, then the last save's.
    SendFormStatus saveStatus = SendFormStatus::invalid;
    SendFormStatus cancelStatus = SendFormStatus::invalid;
    BlocDataStatus deleteItemStatus = BlocDataStatus::initial;
    SimpleTextInput nameInput;
    SimpleTextInput commentsInput;
    bool isFormValid = false;
    // The last failure's message.
    QString message;
    bool loadingTicket = false;
    // The blank customer: none.
    Customer customer;
    // The save dialog wrote name and comment into the loaded ticket.
    bool detailsEdited = false;
    // The ticket of the last successful save.
    Ticket savedTicket;
    TicketUpdatedAfter updatedAfter = TicketUpdatedAfter::saveChanges;

    bool hasTicket() const { return !ticket.isEmpty(); }
    // A save, a cancellation or a line's deletion carries the order to the
    // back office: the order holds still until it ends.
    bool isWriting() const
    {
        return saveStatus == SendFormStatus::submitting || cancelStatus == SendFormStatus::submitting
               || deleteItemStatus == BlocDataStatus::loading;
    }

    bool operator==(const CurrentOrderState&) const = default;
};

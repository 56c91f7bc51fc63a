#pragma once

#include "core/tickets/open_ticket_json.h"
#include "model/tickets/order_item.h"

#include <QList>
#include <QString>

#include <optional>

// What a save of the order sends: the ticket's header values and its lines.
struct TicketDraft {
    QString name;
    QString comments;
    QString orderType; // the chosen delivery method's name
    std::optional<qint64> customerId; // none: the order has no customer
    qint64 employeeId = 0;
    qint64 restaurantId = 0;
    QList<OrderItem> lines;
    // The ids of the lines the ticket held when the order last read it: a
    // line beyond them came from this save.
    QList<qint64> heldLineIds;

    OpenTicketHeader header() const
    {
        return {.employeeId = employeeId, .restaurantId = restaurantId, .customerId = customerId,
                .name = name, .comments = comments, .deliveryMethod = orderType};
    }
};

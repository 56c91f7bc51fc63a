#pragma once

#include "model/cash/unclosed_sale.h"
#include "model/tickets/order_item.h"

#include <QList>

#include <optional>

// Lines that reached a sale's ticket on the back office in a close that then
// failed. The kitchen hears of them at once, as of a saved ticket's lines;
// whoever closes the ticket later finds them sent.
struct KitchenOrderDue {
    UnclosedSale sale;      // as kept after the attempt: its ticket and name
    QList<OrderItem> lines; // as the kitchen gets them: not sent yet

    bool operator==(const KitchenOrderDue&) const = default;

    // The lines `after` holds on its ticket that `before` did not, matched
    // by place; none when nothing new reached it.
    static std::optional<KitchenOrderDue> between(const QList<OrderItem>& before, const UnclosedSale& after);
};

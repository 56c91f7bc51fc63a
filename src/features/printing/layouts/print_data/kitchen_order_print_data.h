#pragma once

#include "features/printing/layouts/print_data/print_data_common.h"
#include "model/tickets/order_item.h"

#include <QList>
#include <QString>

// The lines of one printing group of a ticket, for a kitchen printer.
struct KitchenOrderPrintData : PrintDataCommon {
    qint64 ticketId = 0;
    QString ticketName;
    QString deliveryMethod;
    qint64 orderNumber = 0; // the ticket's folio3
    QList<OrderItem> orderItems;

    bool operator==(const KitchenOrderPrintData&) const = default;

    // Every field, the common ones first (for the stored records).
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        commonFields(self, visit);
        visit("ticketId", self.ticketId);
        visit("ticketName", self.ticketName);
        visit("deliveryMethod", self.deliveryMethod);
        visit("orderNumber", self.orderNumber);
        visit("orderItems", self.orderItems);
    }
};

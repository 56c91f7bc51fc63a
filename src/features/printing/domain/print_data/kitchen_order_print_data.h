#pragma once

#include "features/printing/domain/print_data/print_data_common.h"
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
};

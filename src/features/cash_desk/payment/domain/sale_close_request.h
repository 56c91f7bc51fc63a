#pragma once

#include "model/cash/payment.h"
#include "model/tickets/bill_info.h"
#include "model/tickets/order_item.h"

#include <QList>

#include <optional>

// What closing a sale sends. An open ticket (ticketId not 0) gets the lines
// it does not hold yet and is closed; a sale never saved is created with
// every line and closed by its id. The order travels along so that a sale
// the back office closed can still be told from what is known if reading
// it back fails, and so that a sale that could not be closed can be kept.
struct SaleCloseRequest {
    qint64 ticketId = 0;
    std::optional<qint64> customerId;
    qint64 employeeId = 0;
    qint64 restaurantId = 0;
    qint64 tpvId = 0;
    BillInfo order;
    QList<OrderItem> lines;
    QList<Payment> payments;
    double total = 0;
    double change = 0;
    // Names one sale across its attempts: the ticket a first attempt created
    // for a sale never saved is closed by a retry, never created again.
    QString saleKey;
};

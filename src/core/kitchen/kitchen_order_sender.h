#pragma once

#include "model/tickets/order_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// Tells the kitchen screens about an order: every screen gets the lines of
// the categories of its printing groups. A message that cannot be delivered
// is kept in UndeliveredKitchenMessages. The application holds one sender
// (registry: KitchenOrderSender); the returned task ends when every screen
// has been tried, so a caller may await it or let it run.
class KitchenOrderSender {
public:
    virtual ~KitchenOrderSender() = default;

    // The lines not yet sent (isReadOnly false), or every line with resendAll.
    virtual QCoro::Task<void> sendOrderToKitchenDevices(QString employeeName, QString comments, qint64 ticketId,
                                                        QList<OrderItem> lines, QString ticketName,
                                                        bool resendAll = false) = 0;

    // The given lines, sent or not, marked cancelled: one message per
    // printing group of a screen that holds any of them.
    virtual QCoro::Task<void> sendCancelledItemsToKitchenDevices(QString employeeName, QList<OrderItem> lines,
                                                                 QString comments, qint64 ticketId,
                                                                 QString ticketName) = 0;
};

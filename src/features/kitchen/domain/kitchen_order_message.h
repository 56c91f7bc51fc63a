#pragma once

#include "model/tickets/order_item.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The delivery method of every message, whatever the order's own: the
// screens rely on this one text.
inline const QString kKitchenDeliveryMethod = QStringLiteral("COMER AQUI");

// What every message about one ticket carries besides its products.
struct KitchenOrderHeader {
    qint64 ticketId = 0;
    QString ticketName;
    QString comments;
    QString employeeName;
    QDateTime orderedAt; // written in the terminal's local time
};

// The JSON text a kitchen screen receives, as UTF-8: the ticket, then one
// product per line in the given order. In a cancellation every product is
// marked cancelled; otherwise none is, whatever the line's own flag. Every
// product has the same keys in the same order, a weighed line too: the
// screens validate what they receive.
QByteArray buildKitchenOrderMessage(const KitchenOrderHeader& header, const QList<OrderItem>& lines,
                                    bool cancellation);

// "2026-03-14T06:00:00": local time, no zone.
QString kitchenOrderTime(const QDateTime& time);

// The order a screen shows when the device form tests it. Its ticket id, 0,
// is no ticket's, so the screen never takes it for a real order.
QByteArray buildKitchenTestMessage(const QDateTime& now);

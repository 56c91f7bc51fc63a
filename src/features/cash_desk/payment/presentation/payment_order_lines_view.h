#pragma once

#include "model/tickets/order_item.h"

#include <QList>
#include <QWidget>

// The order's lines as the payment page lists them: name x quantity, and
// the line's price with one decimal.
class PaymentOrderLinesView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentOrderLinesView(const QList<OrderItem>& lines, QWidget* parent = nullptr);
};

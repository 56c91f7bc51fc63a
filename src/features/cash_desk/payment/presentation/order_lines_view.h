#pragma once

#include "model/tickets/order_item.h"

#include <QList>
#include <QWidget>

// The order's lines as the payment page lists them: name x quantity, and
// the line's price with one decimal.
class OrderLinesView : public QWidget {
    Q_OBJECT
public:
    explicit OrderLinesView(const QList<OrderItem>& lines, QWidget* parent = nullptr);
};

#pragma once

#include "model/tickets/order_item.h"

#include <QStringList>

class QVBoxLayout;

// The texts of one order line, top to bottom.
struct OrderLineTexts {
    QString title;
    // One per chosen modifier group: "Group:  option, option".
    QStringList modifiers;
    QString amount;
    // "x2" or the weight, on a sent line only.
    QString quantity;
    QString comments;

    static OrderLineTexts of(const OrderItem& line);
};

// Adds the texts as labels to the layout.
void addOrderLineLabels(QVBoxLayout* layout, const OrderLineTexts& texts);

#pragma once

#include "model/catalog/modifier.h"
#include "model/catalog/variant.h"
#include "model/enums/status_enums.h"
#include "model/tickets/order_item.h"

#include <QList>
#include <QString>

// The order line being completed on the product detail.
struct ProductDetailState {
    SendFormStatus status = SendFormStatus::invalid;
    OrderItem item;
    // The empty variant: none chosen.
    Variant variant = Variant::blank();
    // One entry per group, holding only its chosen options.
    QList<Modifier> modifiersSelected;
    // Just after the line was taken in: the view shows nothing yet.
    bool initialising = false;
    // The unit price; for a weighed line, the price per kilo.
    double price = 0;
    qint64 quantity = 1;
    double weight = 0;
    QString comments;

    bool operator==(const ProductDetailState&) const = default;
};

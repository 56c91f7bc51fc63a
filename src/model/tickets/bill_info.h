/*
 * Bundles the order's lines with its optional texts and customer as one value that can be compared
 * and written as JSON; it has no reader.
 */
#pragma once

#include "model/staff/customer.h"
#include "model/tickets/order_item.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The order handed to payment and printing.
struct BillInfo {
    std::optional<QString> name;
    std::optional<QString> comment;
    std::optional<QString> deliveryMethod;
    QList<OrderItem> items;
    std::optional<Customer> customer; // none for the blank customer

    QJsonObject toJson() const;

    bool operator==(const BillInfo&) const = default;

    // A member missing from this list would not reach toJson, although the defaulted comparison
    // would still look at it.
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("name", self.name);
        visit("comment", self.comment);
        visit("deliveryMethod", self.deliveryMethod);
        visit("items", self.items);
        visit("customer", self.customer);
    }
};

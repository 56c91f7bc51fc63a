#pragma once

#include "model/cash/payment.h"
#include "model/staff/customer.h"
#include "model/tickets/bill_info.h"
#include "model/tickets/order_item.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A paid sale the back office has not closed yet, kept on this terminal
// until a retry closes it or the cashier drops it. It carries what the
// close sends and how far earlier attempts got.
struct UnclosedSale {
    QString key; // names the sale across its attempts and runs
    // The open ticket being closed: the one the sale screen saved, or the
    // one created for a sale never saved; 0 while none is known.
    qint64 ticketId = 0;
    // The ticket was created by this sale, not saved on the sale screen.
    bool ticketCreated = false;
    // A creation whose answer was lost: a ticket may exist under the sale's
    // name without its id being known.
    bool createUnknown = false;
    // A close whose answer was lost: the ticket is read before anything is
    // sent again.
    bool closeUnknown = false;
    qint64 employeeId = 0;
    qint64 restaurantId = 0;
    qint64 tpvId = 0;
    QString name;
    QString comment;
    QString deliveryMethod;
    std::optional<Customer> customer;
    QList<OrderItem> items; // every line of the order
    // Lines still to be added to an open ticket saved on the sale screen.
    QList<OrderItem> pendingLines;
    QList<Payment> payments;
    double total = 0;
    double change = 0; // what the cashier gave back
    std::optional<QDateTime> keptAt;
    QString lastError;
    // The back office's order number of the ticket, once read; 0 before.
    qint64 orderNumber = 0;
    // The ids of the restaurant's open tickets before the ticket's first
    // creation: the ticket a lost creation made is one they do not hold.
    QList<qint64> openBefore;

    BillInfo order() const;

    bool operator==(const UnclosedSale&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("key", self.key);
        visit("ticketId", self.ticketId);
        visit("ticketCreated", self.ticketCreated);
        visit("createUnknown", self.createUnknown);
        visit("closeUnknown", self.closeUnknown);
        visit("employeeId", self.employeeId);
        visit("restaurantId", self.restaurantId);
        visit("tpvId", self.tpvId);
        visit("name", self.name);
        visit("comment", self.comment);
        visit("deliveryMethod", self.deliveryMethod);
        visit("customer", self.customer);
        visit("items", self.items);
        visit("pendingLines", self.pendingLines);
        visit("payments", self.payments);
        visit("total", self.total);
        visit("change", self.change);
        visit("keptAt", self.keptAt);
        visit("lastError", self.lastError);
        visit("orderNumber", self.orderNumber);
        visit("openBefore", self.openBefore);
    }
};

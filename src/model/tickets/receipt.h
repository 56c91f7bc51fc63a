#pragma once

#include "model/enums/ticket_enums.h"
#include "model/staff/customer.h"
#include "model/tickets/employee_ref.h"
#include "model/tickets/receipt_payment.h"
#include "model/tickets/ticket_item.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A closed ticket, as the receipts screen shows it.
struct Receipt {
    qint64 id = 0;
    qint64 folio = 0;
    std::optional<qint64> tpvId; // terminal that closed the ticket
    QString name;
    QString deliveryMethod;
    QString paymentMethod;
    QString comments;
    QString orderType;
    TicketStatus status = TicketStatus::CLOSED;
    EmployeeRef employee;
    std::optional<Customer> customer;
    std::optional<QDateTime> closedAt; // in the zone "America/Mexico_City"
    qint64 folio3 = 0;
    QList<ReceiptPayment> payments;
    QList<TicketItem> items;

    static Receipt blank() { return {}; }

    // Throws when the time-zone database has no "America/Mexico_City".
    static Receipt fromJson(const QJsonObject& json);

    // The closing time compares by instant and by whether it is in UTC.
    bool operator==(const Receipt& other) const;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("folio", self.folio);
        visit("tpvId", self.tpvId);
        visit("name", self.name);
        visit("deliveryMethod", self.deliveryMethod);
        visit("paymentMethod", self.paymentMethod);
        visit("comments", self.comments);
        visit("orderType", self.orderType);
        visit("status", self.status);
        visit("employee", self.employee);
        visit("customer", self.customer);
        visit("closedAt", self.closedAt);
        visit("folio3", self.folio3);
        visit("payments", self.payments);
        visit("items", self.items);
    }
};

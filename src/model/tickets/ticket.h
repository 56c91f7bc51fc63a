#pragma once

#include "model/enums/ticket_enums.h"
#include "model/staff/customer.h"
#include "model/tickets/employee_ref.h"
#include "model/tickets/ticket_item.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// An open ticket kept on the server.
struct Ticket {
    qint64 id = 0;
    qint64 folio = 0;
    std::optional<qint64> tpvId; // only receipts carry one
    QString name;
    QString deliveryMethod;
    QString paymentMethod;
    QString comments;
    QString orderType;
    TicketStatus status = TicketStatus::OPEN;
    EmployeeRef employee;
    Customer customer; // the blank customer: none
    std::optional<QDateTime> closedAt;
    qint64 folio3 = 0; // the order number printed on kitchen documents
    QList<TicketItem> items;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static Ticket blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // A plain ticket with this name and these comments (and no tpvId).
    Ticket withNameAndComments(const QString& newName, const QString& newComments) const;

    static Ticket fromJson(const QJsonObject& json);
    // Not the reader's inverse (see TicketItem::toJson).
    QJsonObject toJson() const;

    // folio and tpvId are deliberately left out.
    bool operator==(const Ticket& other) const;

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
        visit("items", self.items);
        visit("createdAt", self.createdAt);
        visit("updatedAt", self.updatedAt);
    }
};

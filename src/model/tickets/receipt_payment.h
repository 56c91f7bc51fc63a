/*
 * Describes one payment in a receipt's payment list, with a reader, a full comparison and a field
 * visitor.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// A payment recorded on a closed ticket.
struct ReceiptPayment {
    qint64 id = 0;
    qint64 ticketId = 0;
    // After reading, 0 can mean either a real zero or an amount the server did not send; the same
    // holds for cashReceived.
    double amount = 0;
    double cashReceived = 0;
    QString paymentMethod;

    static ReceiptPayment fromJson(const QJsonObject& json);

    bool operator==(const ReceiptPayment&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("ticketId", self.ticketId);
        visit("amount", self.amount);
        visit("cashReceived", self.cashReceived);
        visit("paymentMethod", self.paymentMethod);
    }
};

/*
 * Holds one payment as plain values, whose defaults describe an unpaid line of zero with no email.
 * Changes are made on copies, and both JSON forms are built from the one list of keys and members
 * at the end of the struct.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One payment line of a bill being charged.
struct Payment {
    qint64 id = 0;
    qint64 ticketId = 0;
    double amount = 0;
    double cashReceived = 0;
    QString paymentMethod;
    bool isPaid = false;
    bool isAmountEdited = false; // typed by the operator
    std::optional<QString> email; // never stored

    Payment withTicketId(qint64 value) const;
    Payment withAmount(double value) const;
    Payment withCashReceived(double value) const;
    Payment withPaymentMethod(const QString& value) const;
    Payment withPaid(bool value) const;
    Payment withAmountEdited(bool value) const;
    Payment withEmail(const std::optional<QString>& value) const;

    // Without "ticketId".
    QJsonObject toJson() const;
    QJsonObject toModelJson() const;

    // ticketId is deliberately left out.
    bool operator==(const Payment& other) const;

    // Self is deduced, so the same list serves const and mutable payments. A new member needs an
    // entry here and, to count in comparisons, another in operator==, which has its own list.
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("ticketId", self.ticketId);
        visit("amount", self.amount);
        visit("cashReceived", self.cashReceived);
        visit("paymentMethod", self.paymentMethod);
        visit("isPaid", self.isPaid);
        visit("isAmountEdited", self.isAmountEdited);
        visit("email", self.email);
    }
};

/*
 * Pairs a payment method's name with an amount and lists both members once in fields(), for code
 * that handles them generically.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// The amount counted for one payment method when a shift closes.
struct ShiftClosingAmount {
    double amount = 0;
    QString paymentMethod;

    static ShiftClosingAmount blank() { return {}; }
    // Both members must be at their defaults: an amount of 0 with a method name is not empty.
    bool isEmpty() const { return *this == blank(); }

    static ShiftClosingAmount fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const ShiftClosingAmount&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("amount", self.amount);
        visit("paymentMethod", self.paymentMethod);
    }
};

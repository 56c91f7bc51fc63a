#pragma once

#include <QJsonObject>
#include <QString>

// The sales total of one payment method during a shift.
struct ShiftPaymentTotal {
    double amount = 0;
    QString paymentMethod;

    static ShiftPaymentTotal blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // The server's per-method sum: the amount sits inside "_sum".
    static ShiftPaymentTotal fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const ShiftPaymentTotal&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("amount", self.amount);
        visit("paymentMethod", self.paymentMethod);
    }
};

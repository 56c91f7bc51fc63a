#pragma once

#include <QJsonObject>
#include <QString>

// A way of paying; the cash method is the one named "Efectivo".
struct PaymentMethod {
    qint64 id = 0;
    QString name;

    static PaymentMethod blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    static PaymentMethod fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const PaymentMethod&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
    }
};

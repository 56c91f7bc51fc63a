#pragma once

#include <QJsonObject>
#include <QString>

// A way of paying.
struct PaymentMethod {
    qint64 id = 0;
    QString name;

    static PaymentMethod blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // The cash method: the download keeps one named exactly "Efectivo" in the
    // terminal's list, adding this one in front when the server sends none.
    // Payments name their method, so a payment is in cash when its method's
    // name is the cash method's.
    static PaymentMethod cash() { return {1, QStringLiteral("Efectivo")}; }
    static bool isCashName(const QString& methodName) { return methodName == cash().name; }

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

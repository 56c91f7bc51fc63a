#pragma once

#include <QJsonObject>
#include <QString>

// A way of paying.
struct PaymentMethod {
    qint64 id = 0;
    QString name;

    static PaymentMethod blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // The cash method the download adds in front of the terminal's list when
    // the server sends none.
    static PaymentMethod cash() { return {1, QStringLiteral("Efectivo")}; }
    // The one cash rule of the program, for screens and paper alike: a method
    // is cash when its name, trimmed and in lower case, contains "efectivo"
    // ("Efectivo", "EFECTIVO" and "Efectivo dólares" are all cash).
    static bool isCashName(const QString& methodName);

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

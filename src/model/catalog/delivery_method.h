#pragma once

#include <QJsonObject>
#include <QString>

// An order type of the sale screen.
struct DeliveryMethod {
    qint64 id = 0;
    QString name;
    bool isDefault = false; // the method chosen for a new order

    static DeliveryMethod fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const DeliveryMethod&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("isDefault", self.isDefault);
    }
};

#pragma once

#include <QJsonObject>
#include <QString>

// One option chosen in a modifier group of a ticket line.
struct TicketItemModifierOption {
    QString name;
    double price = 0;
    double cost = 0;

    static TicketItemModifierOption fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const TicketItemModifierOption&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("name", self.name);
        visit("price", self.price);
        visit("cost", self.cost);
    }
};

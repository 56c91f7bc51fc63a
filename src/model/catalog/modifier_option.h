/*
 * Describes one option with its price and cost, and the field list its JSON is written from.
 */
#pragma once

#include <QJsonObject>
#include <QString>

// One choice of a modifier group.
struct ModifierOption {
    qint64 id = 0;
    QString name;
    double price = 0;
    double cost = 0;

    static ModifierOption fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const ModifierOption&) const = default;

    // Self is deduced, so the same list serves a const option being written and a mutable one.
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("price", self.price);
        visit("cost", self.cost);
    }
};

#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One variant of an article.
struct Variant {
    qint64 id = 0;
    QString name;
    std::optional<double> price; // none: the price is entered at the till
    double cost = 0;
    QString reference;
    QString barCode;
    double quantity = 0;
    bool hasVariablePrice = false;

    // The empty variant (price 0, not absent); a chosen variant equal to it
    // counts as none.
    static Variant blank() { return Variant{.price = 0.0}; }
    bool isEmpty() const { return *this == blank(); }

    // A copy with this price (none given: no price).
    Variant withPrice(std::optional<double> newPrice = std::nullopt) const;

    // One element of an article's "availableItems".
    static Variant fromAvailableItem(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const Variant&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("price", self.price);
        visit("cost", self.cost);
        visit("reference", self.reference);
        visit("barCode", self.barCode);
        visit("quantity", self.quantity);
        visit("hasVariablePrice", self.hasVariablePrice);
    }
};

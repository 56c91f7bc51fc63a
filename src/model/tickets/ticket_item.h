#pragma once

#include "model/tickets/ticket_item_modifier.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One line of a ticket kept on the server.
struct TicketItem {
    qint64 id = 0;
    qint64 ticketId = 0;
    QList<TicketItemModifier> modifiers;
    QString name; // the article's name, then "(variant)" when one was chosen
    QString description;
    double price = 0;
    std::optional<double> basePrice; // always set by the reader
    double cost = 0;
    qint64 quantity = 0; // the server's quantity to the nearest integer
    double weight = 0; // the same quantity, unrounded
    QString saleFor;
    qint64 categoryId = 0;
    QString comments;
    double quantityToDispatch = 0;

    static TicketItem fromJson(const QJsonObject& json);
    // Not the reader's inverse: writes the combined name, a top-level
    // "categoryId" and "weight".
    QJsonObject toJson() const;

    bool operator==(const TicketItem&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("ticketId", self.ticketId);
        visit("modifiers", self.modifiers);
        visit("name", self.name);
        visit("description", self.description);
        visit("price", self.price);
        visit("basePrice", self.basePrice);
        visit("cost", self.cost);
        visit("quantity", self.quantity);
        visit("weight", self.weight);
        visit("saleFor", self.saleFor);
        visit("categoryId", self.categoryId);
        visit("comments", self.comments);
        visit("quantityToDispatch", self.quantityToDispatch);
    }
};

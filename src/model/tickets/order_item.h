#pragma once

#include "model/catalog/category.h"
#include "model/catalog/modifier.h"
#include "model/catalog/variant.h"
#include "model/tickets/ticket_item.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One line of the order being built on the sale screen. A read-only line is
// already on the server's ticket; any other line is new.
struct OrderItem {
    qint64 id = 0; // the article's id, or the ticket line's id once saved
    qint64 articleId = 0;
    QString name;
    QString color;
    double price = 0; // unit price, or the price of the weighed quantity
    double basePrice = 0; // per unit of weight or volume
    double cost = 0;
    qint64 quantity = 0;
    bool hasVariant = false;
    std::optional<Variant> variantSelected;
    Category category;
    QList<Variant> variants;
    QList<Modifier> articleModifiers;
    QList<Modifier> modifiersSelected; // each holding only the chosen options
    bool isReadOnly = false;
    QString saleFor;
    std::optional<double> weight = 0.0;
    bool hasVariablePrice = false;
    QString comments;
    bool isCanceled = false;
    double quantityToDispatch = 0;

    static OrderItem blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    OrderItem withId(qint64 newId) const;
    OrderItem withPrice(double newPrice) const;
    OrderItem withBasePrice(double newBasePrice) const;
    OrderItem withQuantity(qint64 newQuantity) const;
    OrderItem withVariantSelected(const Variant& variant) const;
    OrderItem withModifiersSelected(const QList<Modifier>& modifiers) const;
    OrderItem withWeight(double newWeight) const;
    OrderItem withComments(const QString& newComments) const;
    OrderItem withCanceled(bool canceled) const;
    OrderItem withQuantityToDispatch(double newQuantity) const;

    // The line of a saved ticket, loaded into the order: already sent.
    static OrderItem fromTicketItem(const TicketItem& item);

    QJsonObject toJson() const;

    // category, variants, articleModifiers and isReadOnly are deliberately
    // left out, so a saved line and its unsent twin compare equal.
    bool operator==(const OrderItem& other) const;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("articleId", self.articleId);
        visit("name", self.name);
        visit("color", self.color);
        visit("price", self.price);
        visit("basePrice", self.basePrice);
        visit("cost", self.cost);
        visit("quantity", self.quantity);
        visit("hasVariant", self.hasVariant);
        visit("variantSelected", self.variantSelected);
        visit("category", self.category);
        visit("variants", self.variants);
        visit("articleModifiers", self.articleModifiers);
        visit("modifiersSelected", self.modifiersSelected);
        visit("isReadOnly", self.isReadOnly);
        visit("saleFor", self.saleFor);
        visit("weight", self.weight);
        visit("hasVariablePrice", self.hasVariablePrice);
        visit("comments", self.comments);
        visit("isCanceled", self.isCanceled);
        visit("quantityToDispatch", self.quantityToDispatch);
    }
};

#pragma once

#include "model/catalog/category.h"
#include "model/catalog/modifier.h"
#include "model/catalog/variant.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// An article that can be sold.
struct Article {
    qint64 id = 0;
    QString name;
    QString description;
    QString reference;
    QString barcode;
    std::optional<double> price; // none: sold at a price entered at the till
    std::optional<double> basePrice; // per unit of weight or volume
    std::optional<double> cost;
    double quantity = 0;
    QString color;
    bool hasVariant = false;
    bool hasModifiers = false;
    QString saleFor = QStringLiteral("UNIT"); // "UNIT" or "WEIGHT"
    Category category;
    QList<Variant> variants;
    QList<Modifier> articleModifiers;
    std::optional<double> weight; // chosen at the till; never read nor stored
    double quantityToDispatch = 0;
    bool hasVariablePrice = false;

    Article withPrice(double newPrice) const;
    Article withWeight(double newWeight) const;
    Article withQuantityToDispatch(double newQuantity) const;

    // One element of the server's article search; only the variants of the
    // given restaurant are kept.
    static Article fromJson(const QJsonObject& json, qint64 restaurantId);
    // Not the reader's inverse: its keys are the field names.
    QJsonObject toJson() const;

    // quantity is deliberately left out.
    bool operator==(const Article& other) const;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("description", self.description);
        visit("reference", self.reference);
        visit("barcode", self.barcode);
        visit("price", self.price);
        visit("basePrice", self.basePrice);
        visit("cost", self.cost);
        visit("quantity", self.quantity);
        visit("color", self.color);
        visit("hasVariant", self.hasVariant);
        visit("hasModifiers", self.hasModifiers);
        visit("saleFor", self.saleFor);
        visit("category", self.category);
        visit("variants", self.variants);
        visit("articleModifiers", self.articleModifiers);
        visit("weight", self.weight);
        visit("quantityToDispatch", self.quantityToDispatch);
        visit("hasVariablePrice", self.hasVariablePrice);
    }
};

// Every member moves as its bytes do, so lists of tens of thousands of
// articles grow and narrow by moving memory, not article by article.
Q_DECLARE_TYPEINFO(Article, Q_RELOCATABLE_TYPE);

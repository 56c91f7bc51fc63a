#pragma once

#include "model/catalog/modifier_option.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A modifier group of an article. An order line holds the chosen groups,
// each with only its chosen options.
struct Modifier {
    qint64 id = 0;
    qint64 categoryId = 0;
    QString name;
    QList<ModifierOption> options;

    // A copy with these options (none given: no options).
    Modifier withOptions(const QList<ModifierOption>& newOptions = {}) const;

    static Modifier fromJson(const QJsonObject& json);
    // The form the kitchen-screen message and an order line carry.
    QJsonObject toJson() const;

    bool operator==(const Modifier&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("categoryId", self.categoryId);
        visit("name", self.name);
        visit("options", self.options);
    }
};

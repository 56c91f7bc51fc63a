#pragma once

#include "model/catalog/category.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A set of categories whose order lines go to the printers and kitchen
// screens that hold the group.
struct PrintingGroup {
    qint64 id = 0;
    QString name;
    QList<Category> categories;

    static PrintingGroup fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const PrintingGroup&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("categories", self.categories);
    }
};

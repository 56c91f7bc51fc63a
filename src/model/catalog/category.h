#pragma once

#include <QJsonObject>
#include <QString>

// An article category. Articles and printing groups hold it in one stored
// form and the category list in another; both read and write the same JSON.
struct Category {
    qint64 id = 0;
    QString name;
    QString color;

    static Category blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    static Category fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const Category&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("color", self.color);
    }
};

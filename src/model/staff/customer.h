#pragma once

#include <QJsonObject>
#include <QString>

// A customer of the restaurant. The blank customer stands for none.
struct Customer {
    qint64 id = 0;
    QString name;
    QString code;
    QString phone;
    QString email;
    QString address;
    QString postalCode;
    QString city;
    QString state;
    QString comments;

    static Customer blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    // Reads the phone from "phoneNumber"; the writer calls it "phone".
    static Customer fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const Customer&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("code", self.code);
        visit("phone", self.phone);
        visit("email", self.email);
        visit("address", self.address);
        visit("postalCode", self.postalCode);
        visit("city", self.city);
        visit("state", self.state);
        visit("comments", self.comments);
    }
};

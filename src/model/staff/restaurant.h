/*
 * Holds the restaurant's details and receipt settings, filled by fromJson and listed once more in
 * fields for the generic JSON writer. Equality is written by hand, and isEmpty depends on it
 * through the comparison with blank.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The restaurant the terminal works for, with the texts and logos of its
// receipts.
struct Restaurant {
    qint64 id = 0;
    QString name;
    QString phone;
    QString address;
    QString postalCode;
    QString city;
    QString state;
    QString description;
    // Decoded bytes, not Base64 text; none when the logo was missing or could not be decoded.
    std::optional<QByteArray> image;
    std::optional<QByteArray> imageBlack; // printed on receipts
    std::optional<QString> headerText;
    std::optional<QString> footerText;
    bool showCustomerInfo = false;
    bool showComments = false;
    // Stays 10 when the server sends no tip; a value that is sent is checked against 0 to 100.
    qint64 suggestedTip = 10; // percent

    static Restaurant blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    static Restaurant fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // city is deliberately left out.
    bool operator==(const Restaurant& other) const;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("id", self.id);
        visit("name", self.name);
        visit("phone", self.phone);
        visit("address", self.address);
        visit("postalCode", self.postalCode);
        // Written although equality skips it, so two restaurants that compare equal can still give
        // different JSON.
        visit("city", self.city);
        visit("state", self.state);
        visit("description", self.description);
        visit("image", self.image);
        visit("imageBlack", self.imageBlack);
        visit("headerText", self.headerText);
        visit("footerText", self.footerText);
        visit("showCustomerInfo", self.showCustomerInfo);
        visit("showComments", self.showComments);
        visit("suggestedTip", self.suggestedTip);
    }
};

#pragma once

#include <QString>

// The nine texts of the customer form, as they are sent to the back office.
struct CustomerTexts {
    QString name;
    QString code;
    QString phone;
    QString email;
    QString address;
    QString postalCode;
    QString city;
    QString state;
    QString comments;

    bool operator==(const CustomerTexts&) const = default;
};

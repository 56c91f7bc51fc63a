#pragma once

#include <QJsonObject>
#include <QString>

// How to reach a printer.
struct PrinterConnectionData {
    QString name; // device name of a spooler printer
    QString os;
    QString address; // IP address, or the spooler device's address

    static PrinterConnectionData blank() { return {}; }
    bool isEmpty() const { return *this == blank(); }

    QJsonObject toJson() const;

    bool operator==(const PrinterConnectionData&) const = default;

    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit)
    {
        visit("name", self.name);
        visit("os", self.os);
        visit("address", self.address);
    }
};

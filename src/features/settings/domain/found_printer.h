#pragma once

#include <QString>

// A printer the scan found.
struct FoundPrinter {
    enum class Kind { usb, network };

    QString name; // empty when the device gave none
    QString address;
    Kind kind = Kind::usb;
    bool connected = false;
    QString vendorId;
    QString productId;

    bool operator==(const FoundPrinter&) const = default;
};

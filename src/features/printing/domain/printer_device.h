#pragma once

#include "model/printing/printer.h"

#include <QString>

// Where a configured printer is reached: a network printer by its IP
// address, a spooler printer by its queue name.
struct PrinterDevice {
    enum class Kind { network, spooler };

    QString address;
    QString name;
    Kind kind = Kind::network;

    static PrinterDevice of(const Printer& printer)
    {
        return {printer.connectionData.address, printer.connectionData.name,
                printer.connectionType == PrinterInterface::usb ? Kind::spooler : Kind::network};
    }

    // One text per physical printer, for keeping its jobs in one line.
    QString key() const
    {
        return kind == Kind::spooler ? QStringLiteral("spooler:") + name : QStringLiteral("network:") + address;
    }

    bool operator==(const PrinterDevice&) const = default;
};

#pragma once

#include "model/enums/enum_info.h"
#include <QString>

// How a printer is reached: by IP address, or through the print spooler.
enum class PrinterInterface { network, usb };

template <>
struct EnumInfo<PrinterInterface> {
    static constexpr std::string_view typeName = "PrinterInterface";
    static constexpr std::array<std::string_view, 2> names{"network", "usb"};
};

inline QString label(PrinterInterface value)
{
    return value == PrinterInterface::network ? QStringLiteral("Ethernet") : QStringLiteral("USB");
}

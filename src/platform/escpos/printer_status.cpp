#include "platform/escpos/printer_status.h"

namespace {

// Bits 1 and 4 are always set and bits 0 and 7 always clear in a status byte.
bool isStatusByte(char byte)
{
    return (quint8(byte) & 0x93) == 0x12;
}

constexpr quint8 kOffline = 0x08;  // printer status, bit 3
constexpr quint8 kPaperEnd = 0x60; // roll paper sensor, bits 5 and 6

} // namespace

namespace PrinterStatus {

QByteArray request()
{
    return QByteArrayLiteral("\x10\x04\x01\x10\x04\x04");
}

Reading read(const QByteArray& answer)
{
    if (answer.size() < 2)
        return answer.isEmpty() || isStatusByte(answer.front()) ? Reading::incomplete : Reading::unreadable;
    if (!isStatusByte(answer.at(0)) || !isStatusByte(answer.at(1)))
        return Reading::unreadable;
    // Out of paper sets the offline bit too; the paper is the cause to tell.
    if (quint8(answer.at(1)) & kPaperEnd)
        return Reading::paperEnd;
    if (quint8(answer.at(0)) & kOffline)
        return Reading::offline;
    return Reading::ready;
}

} // namespace PrinterStatus

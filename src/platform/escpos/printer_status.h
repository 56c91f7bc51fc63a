#pragma once

#include <QByteArray>

// The ESC/POS real-time status request that follows a document on a network
// printer, and the printer's answer to it. A printer answers a real-time
// request as soon as it reads it, so an answer also tells that every byte
// before it was read.
namespace PrinterStatus {

// DLE EOT 1 (printer status), then DLE EOT 4 (roll paper sensor status).
QByteArray request();

enum class Reading {
    incomplete, // not both answer bytes yet
    ready,
    offline,
    paperEnd,
    unreadable, // bytes that are no status answer
};

Reading read(const QByteArray& answer);

} // namespace PrinterStatus

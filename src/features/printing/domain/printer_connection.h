#pragma once

#include "features/printing/domain/print_outcome.h"
#include "features/printing/domain/printer_device.h"
#include "platform/escpos/printer_status.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

// One conversation with one printer: point it at the printer, connect,
// print, disconnect. A connection serves one job at a time; jobs that run
// side by side use connections of their own.
class PrinterConnection {
public:
    // How long a network printer is given to accept the connection.
    static constexpr std::chrono::milliseconds kConnectLimit{5000};
    // How long the printer may take to take in the whole document.
    static constexpr std::chrono::milliseconds kSendLimit{15000};
    // After the document, how long a network printer is given to answer its
    // status request, close or reset the connection before the bytes alone
    // decide.
    static constexpr std::chrono::milliseconds kSettleLimit{1500};

    // Whether a document is followed by the status request, whose answer
    // tells that the printer read every byte before it.
    enum class Confirm { bytesOnly, withStatus };

    virtual ~PrinterConnection() = default;

    // Drops whatever connection was open and points at the device.
    virtual void setPrinter(const PrinterDevice& device) = 0;
    // A network printer: a TCP connection opened within the connect limit.
    // A spooler printer: its queue exists, accepts jobs and is not stopped.
    virtual QCoro::Task<PrintOutcome> connect() = 0;
    // Asks a connected network printer for its status before any document:
    // its answer, or incomplete when none came within the settle limit.
    virtual QCoro::Task<PrinterStatus::Reading> askStatus() = 0;
    // Delivered once the spooler accepted the job, or once a network
    // printer took every byte: all of them acknowledged by the printer
    // within the send limit, the connection not reset, and no offline or
    // paper-end answer to the status request that follows the document
    // (withStatus). A network printer must be connected first.
    virtual QCoro::Task<PrintOutcome> printBytes(QByteArray bytes, Confirm confirm) = 0;
    // Closes a connection still open; nothing for a spooler printer.
    virtual void disconnect() = 0;
    // The network printer's answer to the status request that followed the
    // last document it took; incomplete when it gave none.
    virtual PrinterStatus::Reading statusAnswer() const = 0;
};

// A new connection, pointed at nothing yet, for each job.
using OpenPrinterConnection = std::function<std::unique_ptr<PrinterConnection>()>;

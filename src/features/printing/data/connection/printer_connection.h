#pragma once

#include "features/printing/data/connection/print_outcome.h"
#include "features/printing/data/connection/printer_device.h"
#include "platform/escpos/printer_status.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

class QTcpSocket;
class Spooler;

// One conversation with one printer: point it at the printer, connect,
// print, disconnect. A network printer is an ESC/POS printer on TCP port
// 9100; a spooler printer is a queue of the print spooler, which takes the
// bytes unchanged as one raw job. A connection serves one job at a time;
// jobs that run side by side use connections of their own.
class PrinterConnection {
public:
    static constexpr quint16 kPort = 9100;
    static constexpr std::chrono::milliseconds kConnectLimit{5000};
    // How long the printer may take to take in the whole document.
    static constexpr std::chrono::milliseconds kSendLimit{15000};
    // After the document, how long a network printer is given to answer its
    // status request, close or reset the connection before the bytes alone
    // decide.
    static constexpr std::chrono::milliseconds kSettleLimit{1500};
    // How often the unacknowledged bytes are looked at while waiting.
    static constexpr std::chrono::milliseconds kAckPoll{5};
    static inline const QString kDocumentName = QStringLiteral("ESC/POS Print Job");

    // port: where network printers listen; 9100 but in tests.
    explicit PrinterConnection(std::shared_ptr<Spooler> spooler, quint16 port = kPort);
    ~PrinterConnection();
    PrinterConnection(const PrinterConnection&) = delete;
    PrinterConnection& operator=(const PrinterConnection&) = delete;

    // Whether a document is followed by the status request, whose answer
    // tells that the printer read every byte before it.
    enum class Confirm { bytesOnly, withStatus };

    // Drops whatever connection was open and points at the device.
    void setPrinter(const PrinterDevice& device);
    // A network printer: a TCP connection opened within the connect limit.
    // A spooler printer: its queue exists, accepts jobs and is not stopped.
    QCoro::Task<PrintOutcome> connect();
    // Asks a connected network printer for its status before any document:
    // its answer, or incomplete when none came within the settle limit.
    QCoro::Task<PrinterStatus::Reading> askStatus();
    // Delivered once the spooler accepted the job, or once a network
    // printer took every byte: all of them acknowledged by the printer
    // within the send limit, the connection not reset, and no offline or
    // paper-end answer to the status request that follows the document
    // (withStatus). A network printer must be connected first.
    QCoro::Task<PrintOutcome> printBytes(QByteArray bytes, Confirm confirm = Confirm::withStatus);
    // Closes a connection still open; nothing for a spooler printer.
    void disconnect();
    // The network printer's answer to the status request that followed the
    // last document it took; incomplete when it gave none.
    PrinterStatus::Reading statusAnswer() const { return m_answer; }

private:
    QCoro::Task<PrintOutcome> connectNetwork();
    QCoro::Task<PrintOutcome> sendNetwork(QByteArray bytes, Confirm confirm);
    // Waits for the answer to the last status request asked, within the
    // settle limit; it follows the answers still owed to earlier requests.
    QCoro::Task<PrinterStatus::Reading> awaitAnswer(std::shared_ptr<QByteArray> answer);
    QCoro::Task<PrintOutcome> checkSpooler();
    QCoro::Task<PrintOutcome> sendSpooler(QByteArray bytes);

    std::shared_ptr<Spooler> m_spooler;
    quint16 m_port;
    std::optional<PrinterDevice> m_device;
    std::unique_ptr<QTcpSocket> m_socket;
    PrinterStatus::Reading m_answer = PrinterStatus::Reading::incomplete;
    // Status requests the printer has not answered (yet) on this connection.
    int m_owed = 0;
};

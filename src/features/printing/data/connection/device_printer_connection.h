#pragma once

#include "features/printing/domain/printer_connection.h"

#include <memory>
#include <optional>

class QTcpSocket;
class Spooler;

// A printer reached as it is configured: a network printer is an ESC/POS
// printer on TCP port 9100; a spooler printer is a queue of the print
// spooler, which takes the bytes unchanged as one raw job.
class DevicePrinterConnection final : public PrinterConnection {
public:
    static constexpr quint16 kPort = 9100;
    // How often the unacknowledged bytes are looked at while waiting.
    static constexpr std::chrono::milliseconds kAckPoll{5};
    static inline const QString kDocumentName = QStringLiteral("ESC/POS Print Job");

    // port: where network printers listen; 9100 but in tests.
    explicit DevicePrinterConnection(std::shared_ptr<Spooler> spooler, quint16 port = kPort);
    ~DevicePrinterConnection() override;
    DevicePrinterConnection(const DevicePrinterConnection&) = delete;
    DevicePrinterConnection& operator=(const DevicePrinterConnection&) = delete;

    // Connections of this kind over the spooler, network printers on the port.
    static OpenPrinterConnection opener(std::shared_ptr<Spooler> spooler, quint16 port = kPort);

    void setPrinter(const PrinterDevice& device) override;
    QCoro::Task<PrintOutcome> connect() override;
    QCoro::Task<PrinterStatus::Reading> askStatus() override;
    QCoro::Task<PrintOutcome> printBytes(QByteArray bytes, Confirm confirm) override;
    void disconnect() override;
    PrinterStatus::Reading statusAnswer() const override { return m_answer; }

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

/*
 * Publishes each list the shared scanner delivers as a new state, from startUsbScan() until
 * close() or destruction ends the subscription; of these two, only close() also stops the scanner.
 */
#include "features/settings/presentation/discovery/printer_discovery_controller.h"

#include "features/settings/data/printer_scanner.h"

#include <QDebug>

#include <exception>

PrinterDiscoveryController::PrinterDiscoveryController(std::shared_ptr<PrinterScanner> scanner, QObject* parent)
    : Controller<PrinterDiscoveryState>({}, parent), m_scanner(std::move(scanner))
{
}

PrinterDiscoveryController::~PrinterDiscoveryController()
{
    QObject::disconnect(m_subscription);
}

void PrinterDiscoveryController::startUsbScan()
{
    // The desktop asks no permission before a scan of the spooler.
    try {
        // Subscribed first: a listing that ends at once is not missed.
        QObject::disconnect(m_subscription);
        // The earlier connection is dropped first, so a second call does not publish each list
        // twice.
        m_subscription = connect(m_scanner.get(), &PrinterScanner::printersFound, this,
                                 [this](const QList<FoundPrinter>& printers) { emitState({printers}); });
        m_scanner->startScan();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("ERROR: ") + QString::fromUtf8(error.what());
    }
}

void PrinterDiscoveryController::close()
{
    // The scanner is shared: without this check, a repeated close could stop a scan another dialog
    // has started since.
    if (isClosed())
        return;
    m_scanner->stopScan();
    QObject::disconnect(m_subscription);
    ControllerBase::close();
}

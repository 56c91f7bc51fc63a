#pragma once

#include "core/state/controller.h"
#include "features/settings/presentation/discovery/printer_discovery_state.h"

#include <QMetaObject>

#include <memory>

class PrinterScanner;

// Follows the program's printer scanner while the search dialog is open.
// The registry builds one per dialog; the scanner is shared.
class PrinterDiscoveryController : public Controller<PrinterDiscoveryState> {
    Q_OBJECT
public:
    explicit PrinterDiscoveryController(std::shared_ptr<PrinterScanner> scanner, QObject* parent = nullptr);
    ~PrinterDiscoveryController() override;

    // Starts the scan of spooler printers and takes every list it delivers.
    void startUsbScan();
    // Stops the scanner (every scan of it) and publishes nothing more. A
    // second call does no harm.
    void close();

private:
    std::shared_ptr<PrinterScanner> m_scanner;
    QMetaObject::Connection m_subscription;
};

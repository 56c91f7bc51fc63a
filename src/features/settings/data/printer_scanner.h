#pragma once

#include "features/settings/domain/found_printer.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <memory>

class ClockTimer;
class SpoolerDirectory;

// Looks for printers, one scanner for the whole program. A scan lists the
// spooler's queues at once and again every refresh interval until it is
// stopped; each listing delivers the whole list found.
class PrinterScanner : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRefreshInterval{2000};

    explicit PrinterScanner(std::shared_ptr<SpoolerDirectory> directory, QObject* parent = nullptr);
    ~PrinterScanner() override;

    // Starts a scan of the spooler's printers; nothing when one runs.
    void startScan();
    // Ends every scan; a listing under way is dropped.
    void stopScan();
    bool isScanning() const { return m_scanning; }

Q_SIGNALS:
    void printersFound(const QList<FoundPrinter>& printers);

private:
    void listOnce();

    std::shared_ptr<SpoolerDirectory> m_directory;
    ClockTimer* m_timer;
    bool m_scanning = false;
    bool m_listing = false;
    // Tells a listing from a stopped scan apart from the current one.
    int m_generation = 0;
};

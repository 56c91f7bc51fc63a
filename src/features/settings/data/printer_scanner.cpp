/*
 * Lists the spooler's printers again and again while a scan is on. Each round runs off the calling
 * thread, emits printersFound and then starts the timer for the next one. The flag m_listing keeps
 * rounds from overlapping, and m_generation tells the current scan's results from those of an
 * earlier one.
 */
#include "features/settings/data/printer_scanner.h"

#include "core/clock/clock_timer.h"
#include "core/concurrency/run_off_thread.h"
#include "platform/spooler/spooler_directory.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <functional>

namespace {

QList<FoundPrinter> asFound(const QList<SpoolerDestination>& destinations)
{
    QList<FoundPrinter> found;
    // A spooler queue is reached by its name, which is also its address.
    for (const SpoolerDestination& destination : destinations)
        found.append({destination.name, destination.name, FoundPrinter::Kind::usb, false, QString(),
                      QStringLiteral("N/A")});
    return found;
}

// Takes its arguments by value because they must survive the wait. An error is only logged and
// delivers nothing, so the printers found before are not replaced by an empty list.
QCoro::Task<void> listInto(QPointer<PrinterScanner> scanner, std::shared_ptr<SpoolerDirectory> directory,
                           std::function<void(const QList<FoundPrinter>&)> deliver, std::function<void()> done)
{
    QList<FoundPrinter> found;
    bool ok = true;
    try {
        auto listing = runOffThread([directory] { return directory->destinations(); });
        found = asFound(co_await std::move(listing));
    } catch (const std::exception& error) {
        ok = false;
        qWarning().noquote() << QStringLiteral("ERROR: ") + QString::fromUtf8(error.what());
    }
    // Checked before either callback, as the scanner may have been destroyed during the wait.
    if (!scanner)
        co_return;
    if (ok)
        deliver(found);
    // Runs after a failure too; otherwise m_listing would stay set and no further listing could
    // begin.
    done();
}

} // namespace

PrinterScanner::PrinterScanner(std::shared_ptr<SpoolerDirectory> directory, QObject* parent)
    : QObject(parent), m_directory(std::move(directory)), m_timer(new ClockTimer(this))
{
    m_timer->setInterval(kRefreshInterval);
    connect(m_timer, &ClockTimer::timeout, this, &PrinterScanner::listOnce);
}

PrinterScanner::~PrinterScanner() = default;

void PrinterScanner::startScan()
{
    if (m_scanning)
        return;
    m_scanning = true;
    ++m_generation;
    listOnce();
}

void PrinterScanner::stopScan()
{
    m_scanning = false;
    // A listing under way is not cancelled, but its result no longer matches. Started as 1,
    // stopped as 2 and started again as 3, the scan drops what was asked under 1.
    ++m_generation;
    m_timer->stop();
}

void PrinterScanner::listOnce()
{
    if (!m_scanning)
        return;
    // A slow spooler is not asked again before it answered.
    if (m_listing) {
        // Tries again an interval later, which also covers a restart while the previous scan's
        // listing is still running.
        m_timer->start();
        return;
    }
    m_listing = true;
    const int generation = m_generation;
    QPointer<PrinterScanner> self(this);
    listInto(
        self, m_directory,
        [self, generation](const QList<FoundPrinter>& found) {
            if (self && self->m_scanning && self->m_generation == generation)
                Q_EMIT self->printersFound(found);
        },
        [self] {
            if (!self)
                return;
            self->m_listing = false;
            if (self->m_scanning)
                self->m_timer->start();
        });
}

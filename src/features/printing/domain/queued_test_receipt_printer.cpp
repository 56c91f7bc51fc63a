/*
 * Prints a test receipt through the shared printer queues, so it waits behind jobs already sent to
 * the same printer. An exception while building the bytes, or a failed outcome, comes back as a
 * Failure with the operator's text.
 */
#include "features/printing/domain/queued_test_receipt_printer.h"

#include "core/clock/clock.h"
#include "features/printing/domain/print_job_queues.h"
#include "features/printing/layouts/printer_settings.h"
#include "features/printing/layouts/test_receipt_layout.h"

QCoro::Task<Result<Unit>> QueuedTestReceiptPrinter::printTestReceipt(Printer printer)
{
    QByteArray bytes;
    try {
        bytes = buildTestReceipt(printer.paperWidth, PrinterSettings::cutModeOf(printer), Clock::current().now());
    } catch (...) {
        co_return Result<Unit>(Failure(PrintErrors::notBuilt));
    }
    // The line outlives this object while the job runs.
    std::shared_ptr<PrintJobQueues> queues = m_queues;
    // send's default applies here: a network printer must confirm by status.
    auto sending = queues->send(std::move(printer), std::move(bytes));
    const PrintOutcome outcome = co_await std::move(sending);
    if (outcome.ok())
        co_return Result<Unit>(Unit{});
    co_return Result<Unit>(Failure(outcome.error));
}

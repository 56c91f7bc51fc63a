#include "features/printing/domain/cash_drawer.h"

#include "features/printing/domain/print_job_queues.h"
#include "features/printing/layouts/drawer_command.h"

QCoro::Task<void> openCashDrawer(std::shared_ptr<PrintJobQueues> queues, QList<Printer> printers)
{
    // The caller chose the printers. The pulse goes alone: no status
    // request before or after it.
    const QByteArray pulse = buildOpenDrawerCommand(printers);
    for (const Printer& printer : printers) {
        auto sending = queues->send(printer, pulse, PrinterConnection::Confirm::bytesOnly);
        const PrintOutcome outcome = co_await sending;
        if (outcome.ok())
            co_return;
    }
}

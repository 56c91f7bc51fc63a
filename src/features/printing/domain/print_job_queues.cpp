#include "features/printing/domain/print_job_queues.h"

#include "core/clock/clock_delay.h"
#include "core/concurrency/turn_queue.h"
#include "features/printing/data/connection/printer_connection.h"

namespace {

// Keeps the printer's turn (and its line) through its rest, then lets the
// next job in.
QCoro::Task<void> restThenRelease(TurnQueue::Turn turn, std::shared_ptr<TurnQueue> queue)
{
    co_await clockDelay(PrintJobQueues::kRestAfterJob);
    (void)turn;
    (void)queue;
}

} // namespace

PrintJobQueues::PrintJobQueues(std::shared_ptr<Spooler> spooler, quint16 port)
    : m_spooler(std::move(spooler)), m_port(port)
{
}

PrintJobQueues::~PrintJobQueues() = default;

QCoro::Task<PrintOutcome> PrintJobQueues::send(Printer printer, QByteArray bytes)
{
    const PrinterDevice device = PrinterDevice::of(printer);
    std::shared_ptr<TurnQueue>& slot = m_queues[device.key()];
    if (!slot)
        slot = std::make_shared<TurnQueue>();
    // The queue and the spooler outlive this object while a job holds them.
    std::shared_ptr<TurnQueue> queue = slot;
    std::shared_ptr<Spooler> spooler = m_spooler;
    const quint16 port = m_port;
    std::shared_ptr<QSet<QString>> answering = m_answering;
    const QString key = device.key();

    auto taking = queue->take();
    TurnQueue::Turn turn = co_await std::move(taking);

    PrinterConnection connection(spooler, port);
    connection.setPrinter(device);
    auto connecting = connection.connect();
    PrintOutcome outcome = co_await connecting;
    if (outcome.ok()) {
        auto printing = connection.printBytes(std::move(bytes));
        outcome = co_await printing;
        if (connection.answeredStatus())
            answering->insert(key);
        else if (outcome.ok() && device.kind == PrinterDevice::Kind::network && answering->contains(key))
            outcome = PrintOutcome::failed(PrintErrors::notTaken);
    }
    connection.disconnect();
    restThenRelease(std::move(turn), std::move(queue));
    co_return outcome;
}

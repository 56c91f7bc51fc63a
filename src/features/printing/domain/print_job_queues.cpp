#include "features/printing/domain/print_job_queues.h"

#include "core/clock/clock_delay.h"
#include "core/concurrency/turn_queue.h"
#include "features/printing/domain/printer_answers.h"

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

PrintJobQueues::PrintJobQueues(OpenPrinterConnection open, std::shared_ptr<PrinterAnswers> answers)
    : m_open(std::move(open)), m_answers(answers ? std::move(answers) : std::make_shared<PrinterAnswers>())
{
}

PrintJobQueues::~PrintJobQueues() = default;

namespace {

bool isAnswer(PrinterStatus::Reading reading)
{
    return reading == PrinterStatus::Reading::ready || reading == PrinterStatus::Reading::offline
        || reading == PrinterStatus::Reading::paperEnd;
}

// A printer that says it cannot print before it is given the document.
std::optional<PrintOutcome> refusalOf(PrinterStatus::Reading reading)
{
    if (reading == PrinterStatus::Reading::offline)
        return PrintOutcome::failed(PrintErrors::offline);
    if (reading == PrinterStatus::Reading::paperEnd)
        return PrintOutcome::failed(PrintErrors::paperEnd);
    return std::nullopt;
}

} // namespace

QCoro::Task<PrintOutcome> PrintJobQueues::send(Printer printer, QByteArray bytes, PrinterConnection::Confirm confirm)
{
    const PrinterDevice device = PrinterDevice::of(printer);
    std::shared_ptr<TurnQueue>& slot = m_queues[device.key()];
    if (!slot)
        slot = std::make_shared<TurnQueue>();
    // The queue, the job's connection and what is known of the printers
    // outlive this object while a job holds them.
    std::shared_ptr<TurnQueue> queue = slot;
    std::unique_ptr<PrinterConnection> owned = m_open();
    std::shared_ptr<PrinterAnswers> answers = m_answers;
    const QString key = device.key();

    auto taking = queue->take();
    TurnQueue::Turn turn = co_await std::move(taking);
    auto reading = answers->ready();
    co_await std::move(reading);

    PrinterConnection& connection = *owned;
    connection.setPrinter(device);
    auto connecting = connection.connect();
    PrintOutcome outcome = co_await connecting;
    const bool confirming =
        outcome.ok() && device.kind == PrinterDevice::Kind::network && confirm == PrinterConnection::Confirm::withStatus;
    // Whether this printer was asked first and kept silent.
    bool silentFirst = false;
    if (confirming && !answers->answeredThisRun(key) && !answers->knownSilent(key)) {
        auto asking = connection.askStatus();
        const PrinterStatus::Reading first = co_await std::move(asking);
        if (isAnswer(first))
            answers->answered(key);
        else
            silentFirst = true;
        if (const std::optional<PrintOutcome> refused = refusalOf(first))
            outcome = *refused;
    }
    if (outcome.ok()) {
        auto printing = connection.printBytes(std::move(bytes), confirm);
        outcome = co_await printing;
        if (confirming && isAnswer(connection.statusAnswer())) {
            answers->answered(key);
        } else if (confirming && outcome.ok() && !answers->knownSilent(key)) {
            // Every byte taken and not a word: a printer that does not
            // answer, or one that is jammed. Which one cannot be told, so
            // the document is listed; a printer silent from the first
            // question on is taken to be one that never answers.
            if (silentFirst)
                answers->silent(key);
            outcome = PrintOutcome::failedAfterBytes(PrintErrors::unconfirmed);
        }
    }
    connection.disconnect();
    restThenRelease(std::move(turn), std::move(queue));
    co_return outcome;
}

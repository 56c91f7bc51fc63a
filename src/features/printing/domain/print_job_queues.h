#pragma once

#include "features/printing/domain/print_outcome.h"
#include "features/printing/domain/printer_connection.h"
#include "model/printing/printer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>

#include <chrono>
#include <memory>

class PrinterAnswers;
class TurnQueue;

// Every printer's line of jobs, for the whole program: a printer takes one
// job at a time, in the order they were sent, each over a connection of
// its own, and rests a moment after each before it takes the next. Jobs for
// different printers go out side by side.
class PrintJobQueues {
public:
    // The rest a printer gets after a job before its next one.
    static constexpr std::chrono::milliseconds kRestAfterJob{1500};

    // open: a new connection for each job. answers: what is known of the
    // printers' answers (for this run only when none).
    explicit PrintJobQueues(OpenPrinterConnection open, std::shared_ptr<PrinterAnswers> answers = nullptr);
    ~PrintJobQueues();

    // Sends the finished bytes to the printer once the jobs before them are
    // done. A document (withStatus) on a network printer counts as printed
    // only when the printer says so: a printer that has not answered the
    // status request in this run is asked first, before the document, and
    // the request follows the document; without an answer after it, the
    // document is unconfirmed and fails, unless the printer is known not to
    // answer at all, where every byte taken means printed. A printer that
    // takes a whole document without answering before or after it is
    // remembered as such. bytesOnly (the drawer's pulse): its bytes and
    // nothing else go on the wire; every byte taken means done.
    QCoro::Task<PrintOutcome> send(Printer printer, QByteArray bytes,
                                   PrinterConnection::Confirm confirm = PrinterConnection::Confirm::withStatus);

private:
    OpenPrinterConnection m_open;
    QHash<QString, std::shared_ptr<TurnQueue>> m_queues;
    std::shared_ptr<PrinterAnswers> m_answers;
};

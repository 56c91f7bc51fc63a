#pragma once

#include "features/printing/data/connection/print_outcome.h"
#include "model/printing/printer.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>

#include <chrono>
#include <memory>

class Spooler;
class TurnQueue;

// Every printer's line of jobs, for the whole program: a printer takes one
// job at a time, in the order they were sent, each over a connection of
// its own, and rests a moment after each before it takes the next. Jobs for
// different printers go out side by side.
class PrintJobQueues {
public:
    // The rest a printer gets after a job before its next one.
    static constexpr std::chrono::milliseconds kRestAfterJob{1500};

    // port: where network printers listen; 9100 but in tests.
    explicit PrintJobQueues(std::shared_ptr<Spooler> spooler, quint16 port = 9100);
    ~PrintJobQueues();

    // Sends the finished bytes to the printer once the jobs before them are
    // done. A printer that answered the status request before and is silent
    // now did not read the document: the job fails.
    QCoro::Task<PrintOutcome> send(Printer printer, QByteArray bytes);

private:
    std::shared_ptr<Spooler> m_spooler;
    quint16 m_port;
    QHash<QString, std::shared_ptr<TurnQueue>> m_queues;
    // Printers that answered a status request this run: from them, no
    // answer means the document was not read.
    std::shared_ptr<QSet<QString>> m_answering = std::make_shared<QSet<QString>>();
};

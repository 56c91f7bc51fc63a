#pragma once

#include <QByteArray>
#include <QString>

// What the print spooler answered: nothing to report, or why not (a text
// for the operator).
struct SpoolerOutcome {
    QString error;

    bool ok() const { return error.isEmpty(); }
    static SpoolerOutcome success() { return {}; }
    static SpoolerOutcome failure(QString why) { return {std::move(why)}; }

    bool operator==(const SpoolerOutcome&) const = default;
};

// The operating system's print spooler. Both calls block while they talk
// to it, so callers run them off the event loop's thread.
class Spooler {
public:
    virtual ~Spooler() = default;

    // Whether the queue of that name exists and would print a job now (it
    // accepts jobs and is not stopped).
    virtual SpoolerOutcome checkQueue(const QString& queue) = 0;
    // Hands the bytes, unchanged, to the queue as one raw job holding one
    // document named `title`; ok once the spooler has accepted the whole job.
    virtual SpoolerOutcome printRaw(const QString& queue, const QByteArray& bytes, const QString& title) = 0;
};

#pragma once

#include <QList>
#include <QString>

// One print queue the spooler offers.
struct SpoolerDestination {
    QString name;
    QString info; // the description the administrator gave it, maybe empty

    bool operator==(const SpoolerDestination&) const = default;
};

// The queues of the operating system's print spooler. The call blocks while
// it talks to the spooler, so callers run it off the event loop's thread.
class SpoolerDirectory {
public:
    virtual ~SpoolerDirectory() = default;

    // Every queue, in the spooler's order; throws std::runtime_error with a
    // text for the log when the spooler cannot be asked.
    virtual QList<SpoolerDestination> destinations() = 0;
};

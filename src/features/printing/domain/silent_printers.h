#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

// Where the printers known not to answer the status request are kept across
// runs, by their device keys.
class SilentPrinters {
public:
    virtual ~SilentPrinters() = default;

    // What was kept; nothing when nothing was, or when it cannot be read (not
    // knowing only costs a question to the printer).
    virtual QCoro::Task<QStringList> load() = 0;
    // Replaces what is kept; written in the order asked, nobody waits for it.
    virtual void keep(QStringList printers) = 0;
};

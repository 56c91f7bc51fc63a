#pragma once

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <memory>

class SilentPrinters;

// What the program knows of each printer's answers to the status request,
// by the printer's device key: whether it answered one in this run, and
// whether it is a printer that does not answer at all. The second is kept
// across runs.
class PrinterAnswers {
public:
    // kept: where the silent printers are kept; none keeps what is learnt
    // for this run only.
    explicit PrinterAnswers(std::shared_ptr<SilentPrinters> kept = nullptr);

    // Finishes once what was kept has been read (once per run).
    QCoro::Task<void> ready();

    bool answeredThisRun(const QString& printer) const { return m_answered.contains(printer); }
    bool knownSilent(const QString& printer) const { return m_silent.contains(printer); }

    // The printer answered a status request: it is no silent printer.
    void answered(const QString& printer);
    // The printer took a whole document without answering the status
    // request before or after it.
    void silent(const QString& printer);

private:
    void keep();

    std::shared_ptr<SilentPrinters> m_kept;
    bool m_loaded = false;
    QSet<QString> m_answered;
    QSet<QString> m_silent;
};

/*
 * Tracks which printers answer status requests, in two sets of device keys, and hands the silent
 * set to the store when it changes. Await ready before using the sets: a change made earlier would
 * replace the stored list with an incomplete one.
 */
#include "features/printing/domain/printer_answers.h"

#include "features/printing/domain/silent_printers.h"

#include <algorithm>

PrinterAnswers::PrinterAnswers(std::shared_ptr<SilentPrinters> kept) : m_kept(std::move(kept)) {}

QCoro::Task<void> PrinterAnswers::ready()
{
    if (m_loaded || !m_kept)
        co_return;
    std::shared_ptr<SilentPrinters> kept = m_kept;
    auto loading = kept->load();
    const QStringList stored = co_await std::move(loading);
    // Another job may have read them first, and changed them since.
    if (m_loaded)
        co_return;
    m_loaded = true;
    for (const QString& printer : stored)
        m_silent.insert(printer);
}

void PrinterAnswers::answered(const QString& printer)
{
    m_answered.insert(printer);
    // remove is false for a printer not listed, so ordinary answers write nothing.
    if (m_silent.remove(printer))
        keep();
}

void PrinterAnswers::silent(const QString& printer)
{
    if (m_silent.contains(printer))
        return;
    m_silent.insert(printer);
    keep();
}

void PrinterAnswers::keep()
{
    if (!m_kept)
        return;
    QStringList printers(m_silent.begin(), m_silent.end());
    std::sort(printers.begin(), printers.end());
    m_kept->keep(std::move(printers));
}

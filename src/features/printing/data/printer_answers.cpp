#include "features/printing/data/printer_answers.h"

#include "core/local_store/local_store.h"

#include <QDebug>

#include <algorithm>

namespace {

// The store writes in the order it was asked; nobody waits for it.
QCoro::Task<void> write(std::shared_ptr<LocalStore> store, QStringList printers)
{
    try {
        co_await store->saveLocal(PrinterAnswers::kKey, BoxValue::textList(std::move(printers)));
    } catch (const std::exception& error) {
        qWarning().noquote() << "The silent printers could not be kept:" << error.what();
    }
}

} // namespace

PrinterAnswers::PrinterAnswers(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

QCoro::Task<void> PrinterAnswers::ready()
{
    if (m_loaded || !m_store)
        co_return;
    std::shared_ptr<LocalStore> store = m_store;
    BoxValue stored;
    try {
        stored = co_await store->loadLocal(kKey);
    } catch (const std::exception& error) {
        // Not knowing only costs a question to the printer.
        qWarning().noquote() << "The silent printers could not be read:" << error.what();
    }
    // Another job may have read them first, and changed them since.
    if (m_loaded)
        co_return;
    m_loaded = true;
    if (stored.kind() == BoxValue::Kind::TextList) {
        for (const QString& printer : stored.toTextList())
            m_silent.insert(printer);
    }
}

void PrinterAnswers::answered(const QString& printer)
{
    m_answered.insert(printer);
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
    if (!m_store)
        return;
    QStringList printers(m_silent.begin(), m_silent.end());
    std::sort(printers.begin(), printers.end());
    QCoro::Task<void> writing = write(m_store, std::move(printers));
}

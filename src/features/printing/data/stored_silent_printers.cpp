/*
 * Loads and saves the silent printers as one text list in the local store. Store errors are logged
 * and go no further: a failed load gives an empty list, and a failed save is given up.
 */
#include "features/printing/data/stored_silent_printers.h"

#include "core/local_store/local_store.h"

#include <QDebug>

namespace {

// The store writes in the order it was asked; nobody waits for it.
QCoro::Task<void> write(std::shared_ptr<LocalStore> store, QStringList printers)
{
    try {
        co_await store->saveLocal(StoredSilentPrinters::kKey, BoxValue::textList(std::move(printers)));
    } catch (const std::exception& error) {
        qWarning().noquote() << "The silent printers could not be kept:" << error.what();
    }
}

} // namespace

QCoro::Task<QStringList> StoredSilentPrinters::load()
{
    // This copy keeps the store alive across the wait, even if this object is destroyed meanwhile.
    std::shared_ptr<LocalStore> store = m_store;
    BoxValue stored;
    try {
        stored = co_await store->loadLocal(kKey);
    } catch (const std::exception& error) {
        qWarning().noquote() << "The silent printers could not be read:" << error.what();
    }
    co_return stored.kind() == BoxValue::Kind::TextList ? stored.toTextList() : QStringList();
}

void StoredSilentPrinters::keep(QStringList printers)
{
    // Letting go of the task does not cancel the write, which owns its store pointer and its list.
    QCoro::Task<void> writing = write(m_store, std::move(printers));
}

/*
 * Reads and writes the configuration as values under fixed keys of the local store, converting
 * between stored records and entities. Every save replaces the whole value of its key, so a change
 * to one printer loads the list, edits it and writes it all back. A value that is present but
 * cannot be converted throws CacheException; an absent one is treated differently by each kind of
 * read.
 */
#include "features/settings/data/configuration_local_data_source.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

#include <algorithm>

// R is the record type and R::Entity what callers receive. The key is taken by value because it is
// still needed for the messages after the wait, when a caller's temporary could be gone. The
// second check asks whether the conversion gave a list at all, so an empty list that was stored is
// returned and does not throw.
template <typename R>
QCoro::Task<QList<typename R::Entity>> ConfigurationLocalDataSourceImpl::readList(QString key)
{
    const BoxValue value = co_await m_store->loadLocal(key);
    if (value.isNull())
        throw CacheException(QStringLiteral("No hay datos guardados para \"%1\"").arg(key));
    std::optional<QList<typename R::Entity>> list = storedEntities<R>(value);
    if (!list)
        throw CacheException(QStringLiteral("Los datos guardados para \"%1\" no son válidos").arg(key));
    co_return *list;
}

// Settings never saved are a normal answer, nullopt, and not an error as in readList.
QCoro::Task<std::optional<AppSettings>> ConfigurationLocalDataSourceImpl::readSettings()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::settings);
    if (value.isNull())
        co_return std::nullopt;
    std::optional<AppSettings> settings = storedEntity<AppSettingsModel>(value);
    if (!settings)
        throw CacheException(QStringLiteral("La configuración guardada no es válida"));
    co_return settings;
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::saveSettings(AppSettings settings)
{
    co_await m_store->saveLocal(StoreKeys::settings, storedValue<AppSettingsModel>(settings));
}

QCoro::Task<QList<Printer>> ConfigurationLocalDataSourceImpl::readPrinters()
{
    co_return co_await readList<PrinterModel>(StoreKeys::printers);
}

QCoro::Task<QList<PaymentMethod>> ConfigurationLocalDataSourceImpl::readPaymentMethods()
{
    co_return co_await readList<PaymentMethodModel>(StoreKeys::paymentMethods);
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::savePrintingGroups(QList<PrintingGroup> groups)
{
    co_await m_store->saveLocal(StoreKeys::printingGroups, storedList<PrintingGroupModel>(groups));
}

QCoro::Task<QList<PrintingGroup>> ConfigurationLocalDataSourceImpl::readPrintingGroups()
{
    co_return co_await readList<PrintingGroupModel>(StoreKeys::printingGroups);
}

// Lets the edits below start from nothing on a fresh store, where readPrinters would throw.
// Unreadable data still throws, so an edit never overwrites it with a shorter list.
QCoro::Task<QList<Printer>> ConfigurationLocalDataSourceImpl::storedPrinters()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::printers);
    if (value.isNull())
        co_return QList<Printer>{};
    std::optional<QList<Printer>> printers = storedEntities<PrinterModel>(value);
    if (!printers)
        throw CacheException(QStringLiteral("Los datos guardados para \"%1\" no son válidos").arg(StoreKeys::printers));
    co_return *printers;
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::savePrinters(QList<Printer> printers)
{
    co_await m_store->saveLocal(StoreKeys::printers, storedList<PrinterModel>(printers));
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::addPrinter(Printer printer)
{
    QList<Printer> printers = co_await storedPrinters();
    const auto same = std::find_if(printers.begin(), printers.end(), [&](const Printer& p) { return p.id == printer.id; });
    // Keeps ids unique when a printer is added again. The new entry goes last: adding 2 to 1, 2, 3
    // stores 1, 3, 2.
    if (same != printers.end())
        printers.erase(same);
    printers.append(printer);
    co_await savePrinters(std::move(printers));
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::replacePrinter(Printer printer)
{
    QList<Printer> printers = co_await storedPrinters();
    const auto same = std::find_if(printers.begin(), printers.end(), [&](const Printer& p) { return p.id == printer.id; });
    // A printer this terminal does not keep is not added by an update.
    if (same == printers.end())
        co_return;
    // The updated printer moves to the end of the list, as in addPrinter.
    printers.erase(same);
    printers.append(printer);
    co_await savePrinters(std::move(printers));
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::removePrinter(qint64 id)
{
    QList<Printer> printers = co_await storedPrinters();
    // Nothing is written here, so an absent key stays absent and readPrinters goes on throwing for
    // it.
    if (printers.isEmpty())
        co_return;
    const auto same = std::find_if(printers.begin(), printers.end(), [&](const Printer& p) { return p.id == id; });
    if (same != printers.end())
        printers.erase(same);
    // Written even when the id was not found. Removing the last printer stores an empty list,
    // which is no longer the same as an absent key.
    co_await savePrinters(std::move(printers));
}

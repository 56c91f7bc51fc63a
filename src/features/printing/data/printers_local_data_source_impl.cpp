/*
 * Reads the printer list from the local store and turns an absent value, or one that does not
 * decode as printers, into a CacheException with its own message.
 */
#include "features/printing/data/printers_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

QCoro::Task<QList<Printer>> PrintersLocalDataSourceImpl::readPrinters()
{
    // An error thrown by the load itself is not caught here and reaches the caller unchanged.
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::printers);
    if (value.isNull())
        throw CacheException(QStringLiteral("No hay impresoras guardadas"));
    std::optional<QList<Printer>> printers = storedEntities<PrinterModel>(value);
    if (!printers)
        throw CacheException(QStringLiteral("Las impresoras guardadas no son válidas"));
    co_return *printers;
}

#include "features/settings/data/configuration_local_data_source.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"

template <typename T>
QCoro::Task<QList<T>> ConfigurationLocalDataSourceImpl::readList(QString key)
{
    const BoxValue value = co_await m_store->loadLocal(key);
    if (value.isNull())
        throw CacheException(QStringLiteral("No hay datos guardados para \"%1\"").arg(key));
    std::optional<QList<T>> list = value.asListOf<T>();
    if (!list)
        throw CacheException(QStringLiteral("Los datos guardados para \"%1\" no son válidos").arg(key));
    co_return *list;
}

QCoro::Task<std::optional<AppSettings>> ConfigurationLocalDataSourceImpl::readSettings()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::settings);
    if (value.isNull())
        co_return std::nullopt;
    const AppSettings* settings = value.as<AppSettings>();
    if (!settings)
        throw CacheException(QStringLiteral("La configuración guardada no es válida"));
    co_return *settings;
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::saveSettings(AppSettings settings)
{
    co_await m_store->saveLocal(StoreKeys::settings, BoxValue::of(settings));
}

QCoro::Task<QList<Printer>> ConfigurationLocalDataSourceImpl::readPrinters()
{
    co_return co_await readList<Printer>(StoreKeys::printers);
}

QCoro::Task<QList<PaymentMethod>> ConfigurationLocalDataSourceImpl::readPaymentMethods()
{
    co_return co_await readList<PaymentMethod>(StoreKeys::paymentMethods);
}

QCoro::Task<void> ConfigurationLocalDataSourceImpl::savePrintingGroups(QList<PrintingGroup> groups)
{
    co_await m_store->saveLocal(StoreKeys::printingGroups, BoxValue::listOf(groups));
}

QCoro::Task<QList<PrintingGroup>> ConfigurationLocalDataSourceImpl::readPrintingGroups()
{
    co_return co_await readList<PrintingGroup>(StoreKeys::printingGroups);
}

/*
 * Keeps a short text for each unclosed sale in the local store, so that count and names answer at
 * once without reading it. Only reload touches the store; it replaces the whole list and emits
 * changed when the texts differ.
 */
#include "features/cash_desk/payment/data/unclosed_sales_register.h"

#include "core/formats/money_format.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"

#include <QDebug>
#include <QPointer>

UnclosedSalesRegister::UnclosedSalesRegister(std::shared_ptr<LocalStore> store, QObject* parent)
    : UnclosedSales(parent), m_store(std::move(store))
{
}

QCoro::Task<void> UnclosedSalesRegister::reload()
{
    // The register may be destroyed while the read is awaited, so self is checked before any
    // member is touched again; the local shared pointer keeps the store alive until then.
    QPointer<UnclosedSalesRegister> self(this);
    std::shared_ptr<LocalStore> store = m_store;
    QStringList names;
    try {
        QCoro::Task<BoxValue> reading = store->loadLocal(StoreKeys::unclosedSales);
        const BoxValue stored = co_await std::move(reading);
        // A null value means nothing was stored yet and leaves the list empty, unlike a value that
        // cannot be decoded, which throws into the catch below and becomes one entry.
        if (!stored.isNull()) {
            const std::optional<QList<UnclosedSale>> sales = storedEntities<UnclosedSaleModel>(stored);
            if (!sales)
                throw std::runtime_error("not a list of sales");
            for (const UnclosedSale& sale : *sales)
                names.append(sale.name + QStringLiteral(" (") + formatMoney(sale.total) + QStringLiteral(")"));
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "The unclosed sales could not be read:" << error.what();
        names = {QStringLiteral("Ventas sin cerrar ilegibles")};
    }
    if (!self || names == m_names)
        co_return;
    m_names = names;
    Q_EMIT changed();
}

/*
 * Reads and rewrites two lists in the local store, each saved whole under its own key. A change
 * loads its list, alters it in memory and saves it back, so a failed read throws before any write
 * is reached. Changes to the unclosed sales are written through saveUnclosed, which also reloads
 * the register.
 */
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"

#include "core/cash/unclosed_sales.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "model/records/typed_records.h"

QCoro::Task<void> PaymentLocalDataSourceImpl::appendBillPayments(QList<Payment> payments)
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::billPayments);
    QList<Payment> kept;
    // Null means nothing is kept yet and counts as an empty list; a value that does not decode is
    // an error instead.
    if (!stored.isNull()) {
        std::optional<QList<Payment>> read = storedEntities<PaymentModel>(stored);
        // Never write over payments that could not be read.
        if (!read)
            throw CacheException(QStringLiteral("Los pagos guardados no son válidos"));
        kept = *read;
    }
    kept.append(payments);
    co_await m_store->saveLocal(StoreKeys::billPayments, storedList<PaymentModel>(kept));
}

QCoro::Task<QList<UnclosedSale>> PaymentLocalDataSourceImpl::unclosedSales()
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::unclosedSales);
    if (stored.isNull())
        co_return QList<UnclosedSale>{};
    std::optional<QList<UnclosedSale>> read = storedEntities<UnclosedSaleModel>(stored);
    if (!read)
        throw CacheException(QStringLiteral("Las ventas sin cerrar guardadas no son válidas"));
    co_return *read;
}

QCoro::Task<void> PaymentLocalDataSourceImpl::keepUnclosedSale(UnclosedSale sale)
{
    QList<UnclosedSale> sales = co_await unclosedSales();
    // Replacing in place keeps the sale's position: with A, B, C kept, a new B gives A, B, C and a
    // D gives A, B, C, D.
    bool replaced = false;
    for (UnclosedSale& kept : sales) {
        if (kept.key == sale.key) {
            kept = sale;
            replaced = true;
        }
    }
    if (!replaced)
        sales.append(sale);
    co_await saveUnclosed(std::move(sales));
}

QCoro::Task<void> PaymentLocalDataSourceImpl::dropUnclosedSale(QString key)
{
    QList<UnclosedSale> sales = co_await unclosedSales();
    const qsizetype removed = sales.removeIf([&key](const UnclosedSale& sale) { return sale.key == key; });
    // An unknown key causes no write and no reload.
    if (removed > 0)
        co_await saveUnclosed(std::move(sales));
}

QCoro::Task<void> PaymentLocalDataSourceImpl::saveUnclosed(QList<UnclosedSale> sales)
{
    // An empty list is not stored: the entry goes, and unclosedSales reads null as no sales.
    if (sales.isEmpty())
        co_await m_store->deleteLocal(StoreKeys::unclosedSales);
    else
        co_await m_store->saveLocal(StoreKeys::unclosedSales, storedList<UnclosedSaleModel>(sales));
    // The register is optional. It reloads only after the write has finished; a write that throws
    // skips it.
    if (m_unclosed) {
        QCoro::Task<void> reloading = m_unclosed->reload();
        co_await std::move(reloading);
    }
}

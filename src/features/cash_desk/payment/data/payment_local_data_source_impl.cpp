#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

QCoro::Task<void> PaymentLocalDataSourceImpl::appendBillPayments(QList<Payment> payments)
{
    const BoxValue stored = co_await m_store->loadLocal(StoreKeys::billPayments);
    QList<Payment> kept;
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

#include "features/cash_desk/receipts/data/receipts_repository_impl.h"

#include "core/result/catch_pattern.h"

// The guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.
QCoro::Task<Result<QList<Receipt>>> ReceiptsRepositoryImpl::getReceipts(qint64 restaurantId, QString page)
{
    return guardedAsync<QList<Receipt>>(
        CatchPattern::S, [remote = m_remote, restaurantId, page = std::move(page)]() -> QCoro::Task<QList<Receipt>> {
            co_return co_await remote->searchClosedTickets(restaurantId, page);
        });
}

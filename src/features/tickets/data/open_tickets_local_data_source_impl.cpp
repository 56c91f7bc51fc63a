#include "features/tickets/data/open_tickets_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

QCoro::Task<void> OpenTicketsLocalDataSourceImpl::replaceStoredTickets(QList<Ticket> tickets)
{
    const BoxValue value = storedList<TicketModel>(tickets);
    co_await m_store->deleteLocal(StoreKeys::tickets);
    co_await m_store->saveLocal(StoreKeys::tickets, value);
}

QCoro::Task<QList<Ticket>> OpenTicketsLocalDataSourceImpl::getStoredTickets()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::tickets);
    if (value.isNull())
        co_return QList<Ticket>{};
    std::optional<QList<Ticket>> tickets = storedEntities<TicketModel>(value);
    if (!tickets)
        throw CacheException(QStringLiteral("Los tickets guardados no son válidos"));
    co_return *tickets;
}

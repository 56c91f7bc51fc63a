/*
 * Reads and writes tickets and employees in the local store. Stored values are turned into
 * entities on the way out; a null value means nothing was saved and gives an empty list, while one
 * that cannot be converted throws CacheException.
 */
#include "features/tickets/data/open_tickets_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

QCoro::Task<void> OpenTicketsLocalDataSourceImpl::replaceStoredTickets(QList<Ticket> tickets)
{
    // One put replaces the stored list: deleting it first would let a read
    // in between (another refresh's) find no tickets at all.
    const BoxValue value = storedList<TicketModel>(tickets);
    co_await m_store->saveLocal(StoreKeys::tickets, value);
}

QCoro::Task<QList<Ticket>> OpenTicketsLocalDataSourceImpl::getStoredTickets()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::tickets);
    if (value.isNull())
        co_return QList<Ticket>{};
    std::optional<QList<Ticket>> tickets = storedEntities<TicketModel>(value);
    // No result means the value is malformed, which is kept apart from a valid list with no
    // tickets.
    if (!tickets)
        throw CacheException(QStringLiteral("Los tickets guardados no son válidos"));
    co_return *tickets;
}

QCoro::Task<QList<Employee>> OpenTicketsLocalDataSourceImpl::getEmployees(QString query)
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::employees);
    if (value.isNull())
        co_return QList<Employee>{};
    std::optional<QList<Employee>> employees = storedEntities<EmployeeModel>(value);
    if (!employees)
        throw CacheException(QStringLiteral("Los empleados guardados no son válidos"));
    if (query.isEmpty())
        co_return *employees;
    // Both sides are lowered, so "AN" becomes "an" and finds "Ana" and "Juan". The query is a
    // by-value parameter, so it survives the suspension above.
    const QString needle = query.toLower();
    QList<Employee> found;
    for (const Employee& employee : std::as_const(*employees)) {
        if (employee.name.toLower().contains(needle))
            found.append(employee);
    }
    co_return found;
}

/*
 * Gathers a terminal's data from the remote source into one TerminalData and hands it to the local
 * source in a single saveAll. The public entry runs the static download inside guardedAsync and
 * gives its outcome back as a Result.
 */
#include "features/session/sync/data/sync_repository_impl.h"

#include "core/result/catch_pattern.h"

QCoro::Task<Result<Unit>> SyncRepositoryImpl::downloadTerminalData(qint64 restaurantId, qint64 tpvId)
{
    // Local copies of the shared pointers go into the closure, so both sources stay alive across
    // the suspensions even if this repository is destroyed meanwhile.
    auto remote = m_remote;
    auto local = m_local;
    // Built in a statement of its own: GCC 12 destroys a lambda argument of
    // a coroutine twice when the call sits inside a co_await expression.
    auto run = guardedAsync<Unit>(CatchPattern::SC, [remote, local, restaurantId, tpvId] {
        return download(remote, local, restaurantId, tpvId);
    });
    co_return co_await std::move(run);
}

QList<Employee> SyncRepositoryImpl::allowedWithRoles(const QList<Employee>& employees, qint64 restaurantId,
                                                     const QList<Role>& roles)
{
    QList<Employee> joined;
    for (const Employee& employee : employees) {
        if (employee.worksIn(restaurantId))
            joined.append(employee.withRole(roles));
    }
    return joined;
}

QCoro::Task<Unit> SyncRepositoryImpl::download(std::shared_ptr<SyncRemoteDataSource> remote,
                                               std::shared_ptr<SyncLocalDataSource> local, qint64 restaurantId,
                                               qint64 tpvId)
{
    // One request at a time, all of them before the first write.
    TerminalData data;
    data.articles = co_await remote->fetchArticles(restaurantId);
    data.categories = co_await remote->fetchCategories();
    data.deliveryMethods = co_await remote->fetchDeliveryMethods();
    data.restaurant = co_await remote->fetchTerminalRestaurant(restaurantId);
    data.printers = co_await remote->fetchTerminalPrinters(tpvId);
    data.kitchenDevices = co_await remote->fetchKitchenDevices(tpvId);
    // Kept aside for now, because the roles to join in arrive with a later request.
    const QList<Employee> employees = co_await remote->fetchEmployees();
    data.shift = co_await remote->fetchOpenShift(tpvId);
    data.roles = co_await remote->fetchRoles();
    data.employees = allowedWithRoles(employees, restaurantId, data.roles);
    data.paymentMethods = co_await remote->fetchPaymentMethods();

    // An exception from a fetch above leaves the coroutine before this point, and the partly
    // filled data is dropped with it.
    co_await local->saveAll(std::move(data));
    co_return Unit{};
}

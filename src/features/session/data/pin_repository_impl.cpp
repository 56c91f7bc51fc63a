/*
 * Wraps the local PIN lookups in guardedAsync so that callers get a Result.
 */
#include "features/session/data/pin_repository_impl.h"

#include "core/result/catch_pattern.h"

QCoro::Task<Result<Employee>> PinRepositoryImpl::findEmployeeByPin(QString pin)
{
    auto local = m_local;
    co_return co_await guardedAsync<Employee>(CatchPattern::C, [local, pin] { return local->findEmployeeByPin(pin); });
}

QCoro::Task<Result<bool>> PinRepositoryImpl::hasPermission(QString pin, RolePermission role)
{
    auto local = m_local;
    const Result<bool> allowed = co_await guardedAsync<bool>(
        CatchPattern::C, [local, pin, role] { return local->employeeHasPermission(pin, role); });
    // A plain false becomes a failure, so a successful Result holds true; failures of the lookup
    // itself pass on unchanged.
    if (allowed.isValue() && !allowed.value())
        co_return Result<bool>(CacheFailure(kNoPermission));
    co_return allowed;
}

#include "features/session/pin/data/pin_repository_impl.h"

#include "core/result/catch_pattern.h"

QCoro::Task<Result<Employee>> PinRepositoryImpl::findEmployeeByPin(QString pin)
{
    auto local = m_local;
    // Built in a statement of its own: GCC 12 destroys a lambda argument of
    // a coroutine twice when the call sits inside a co_await expression.
    auto lookup = guardedAsync<Employee>(CatchPattern::C, [local, pin] { return local->findEmployeeByPin(pin); });
    co_return co_await std::move(lookup);
}

QCoro::Task<Result<bool>> PinRepositoryImpl::hasPermission(QString pin, RolePermission role)
{
    auto local = m_local;
    auto check = guardedAsync<bool>(CatchPattern::C,
                                    [local, pin, role] { return local->employeeHasPermission(pin, role); });
    const Result<bool> allowed = co_await std::move(check);
    if (allowed.isValue() && !allowed.value())
        co_return Result<bool>(CacheFailure(kNoPermission));
    co_return allowed;
}

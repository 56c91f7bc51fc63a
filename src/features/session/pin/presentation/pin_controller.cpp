/*
 * Runs the two PIN checks as coroutines over one PinState. Each check emits a loading state,
 * awaits its use case with the digits held at that moment, then emits the outcome on top of
 * whatever the state has become by then. The digits come from setPin, so it has to run before a
 * check. Both checks share the m_checking flag.
 */
#include "features/session/pin/presentation/pin_controller.h"

#include "features/session/pin/domain/usecases/check_permission.h"
#include "features/session/pin/domain/usecases/login_with_pin.h"

#include <QPointer>

PinController::PinController(std::shared_ptr<LoginWithPin> loginWithPin,
                             std::shared_ptr<CheckPermission> checkPermission, QObject* parent)
    : Controller<PinState>({}, parent), m_loginWithPin(std::move(loginWithPin)),
      m_checkPermission(std::move(checkPermission))
{
}

void PinController::setPin(const QString& pin)
{
    PinState next = state();
    next.pin = pin;
    next.loginStatus = BlocDataStatus::initial;
    next.permissionStatus = BlocDataStatus::initial;
    next.message.clear();
    emitState(std::move(next));
}

QCoro::Task<void> PinController::loginWithPin()
{
    if (m_checking)
        co_return;
    m_checking = true;
    // The controller can be destroyed during the await, so this guard is tested before any member
    // is touched again. The local copy of the shared pointer keeps the use case alive meanwhile.
    QPointer<PinController> self(this);
    auto useCase = m_loginWithPin;
    PinState loading = state();
    loading.loginStatus = BlocDataStatus::loading;
    emitState(loading);

    const Result<Employee> result = co_await (*useCase)(loading.pin);
    if (!self)
        co_return;
    m_checking = false;
    // Read again rather than reusing the loading copy, because setPin may have changed the state
    // during the wait.
    PinState next = state();
    // Success and failure both empty the digits.
    next.pin.clear();
    if (result.isValue()) {
        next.employee = result.value();
        next.loginStatus = BlocDataStatus::success;
    } else {
        next.message = result.failure().message();
        next.loginStatus = BlocDataStatus::failure;
    }
    emitState(std::move(next));
}

QCoro::Task<void> PinController::checkPermission(RolePermission role)
{
    if (m_checking)
        co_return;
    m_checking = true;
    QPointer<PinController> self(this);
    auto useCase = m_checkPermission;
    PinState loading = state();
    loading.permissionStatus = BlocDataStatus::loading;
    emitState(loading);

    const Result<bool> result = co_await (*useCase)(loading.pin, role);
    if (!self)
        co_return;
    m_checking = false;
    PinState next = state();
    if (result.isValue()) {
        next.permissionStatus = BlocDataStatus::success;
    } else {
        next.pin.clear();
        next.message = result.failure().message();
        next.loginStatus = BlocDataStatus::failure;
    }
    emitState(std::move(next));
}

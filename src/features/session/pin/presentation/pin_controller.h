#pragma once

#include "core/state/controller.h"
#include "features/session/pin/presentation/pin_state.h"

#include <QCoro/QCoroTask>

#include <memory>

class CheckPermission;
class LoginWithPin;

// Checks the PIN typed on the PIN screen: signs an employee in, or checks
// that the PIN's employee has a permission.
class PinController : public Controller<PinState> {
    Q_OBJECT
public:
    PinController(std::shared_ptr<LoginWithPin> loginWithPin, std::shared_ptr<CheckPermission> checkPermission,
                  QObject* parent = nullptr);

    // Replaces the digits and clears any earlier outcome.
    void setPin(const QString& pin);

    // One check at a time: either is ignored while a check runs.
    QCoro::Task<void> loginWithPin();
    QCoro::Task<void> checkPermission(RolePermission role);

private:
    std::shared_ptr<LoginWithPin> m_loginWithPin;
    std::shared_ptr<CheckPermission> m_checkPermission;
    // Not part of the state: setPin returns both statuses to initial while a
    // check may still run.
    bool m_checking = false;
};

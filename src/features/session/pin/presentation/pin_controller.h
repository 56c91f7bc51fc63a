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

    QCoro::Task<void> loginWithPin();
    QCoro::Task<void> checkPermission(RolePermission role);

private:
    std::shared_ptr<LoginWithPin> m_loginWithPin;
    std::shared_ptr<CheckPermission> m_checkPermission;
};

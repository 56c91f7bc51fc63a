#pragma once

#include "core/result/result.h"
#include "model/enums/screen_enums.h"
#include "model/staff/employee.h"

#include <QCoro/QCoroTask>

// Identifies employees by the PIN they type.
class PinRepository {
public:
    virtual ~PinRepository() = default;

    // The first stored employee with this PIN.
    virtual QCoro::Task<Result<Employee>> findEmployeeByPin(QString pin) = 0;

    // True when the first stored employee with this PIN has the permission;
    // an employee without it is a failure "Usuario sin permiso".
    virtual QCoro::Task<Result<bool>> hasPermission(QString pin, RolePermission role) = 0;
};

#pragma once

#include "model/enums/screen_enums.h"
#include "model/staff/employee.h"

#include <QCoro/QCoroTask>

// The employees stored by the data download, looked up by PIN. Both
// operations throw CacheException "No hay empleados registrados" or
// "PIN Incorrecto".
class PinLocalDataSource {
public:
    static inline const QString kNoEmployees = QStringLiteral("No hay empleados registrados");
    static inline const QString kWrongPin = QStringLiteral("PIN Incorrecto");

    virtual ~PinLocalDataSource() = default;

    virtual QCoro::Task<Employee> findEmployeeByPin(QString pin) = 0;
    virtual QCoro::Task<bool> employeeHasPermission(QString pin, RolePermission role) = 0;
};

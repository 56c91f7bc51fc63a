/*
 * Finds an employee by digesting the typed PIN and comparing it with the stored digests. The
 * permission check builds on the same lookup, so an unknown PIN ends in its exception and not in
 * false.
 */
#include "features/session/pin/data/pin_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "core/security/pin_digester.h"
#include "model/records/typed_records.h"

QCoro::Task<Employee> PinLocalDataSourceImpl::findEmployeeByPin(QString pin)
{
    auto store = m_store;
    auto digester = m_digester;
    const BoxValue stored = co_await store->loadLocal(StoreKeys::employees);
    // A missing value and an empty list both count as no employees; a value that is not a list of
    // employees throws DecodeException instead.
    if (stored.isNull())
        throw CacheException(kNoEmployees);
    const std::optional<QList<Employee>> employees = storedEntities<EmployeeModel>(stored);
    if (!employees)
        throw DecodeException(QStringLiteral("\"%1\" no guarda una lista de empleados").arg(StoreKeys::employees));
    if (employees->isEmpty())
        throw CacheException(kNoEmployees);

    // Must be the same digest that the download applied, or no PIN matches.
    const QString digest = co_await digester->digest(pin);
    for (const Employee& employee : *employees) {
        if (employee.pin == digest)
            co_return employee; // two employees with one PIN: the first wins
    }
    throw CacheException(kWrongPin);
}

QCoro::Task<bool> PinLocalDataSourceImpl::employeeHasPermission(QString pin, RolePermission role)
{
    const Employee employee = co_await findEmployeeByPin(pin);
    co_return employee.allows(role);
}

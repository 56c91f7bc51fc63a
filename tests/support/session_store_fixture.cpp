#include "support/session_store_fixture.h"

#include "core/local_store/store_keys.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/printing/data/print_job_records.h"
#include "model/records/typed_records.h"
#include "support/run_task.h"

SessionStoreFixture::SessionStoreFixture()
{
    registerTypedRecords(m_adapters);
    registerPrintJobRecords(m_adapters);
    registerKitchenMessageRecord(m_adapters);
    m_store = std::make_shared<LocalStore>(m_home.path(), m_adapters);
    m_credentials = std::make_shared<InMemoryCredentialStore>();
    m_digester = std::make_shared<PinDigester>(m_credentials);
    m_writer = std::make_shared<SyncLocalDataSourceImpl>(m_store, m_digester);
}

void SessionStoreFixture::storeEmployees(const QList<Employee>& employees)
{
    runTask(m_writer->saveEmployees(employees));
}

QMap<QString, BoxValue> SessionStoreFixture::snapshot()
{
    static const QStringList keys = {
        StoreKeys::user, StoreKeys::appPrefs, StoreKeys::settings, StoreKeys::paymentMethods,
        StoreKeys::kitchenDevices, StoreKeys::roles, StoreKeys::employees, StoreKeys::deliveryMethods,
        StoreKeys::categories, StoreKeys::articles, StoreKeys::printingGroups, StoreKeys::printers,
        StoreKeys::shift, StoreKeys::cashFlows, StoreKeys::billPayments, StoreKeys::catalogTabs,
        StoreKeys::customers, StoreKeys::tickets,
    };
    QMap<QString, BoxValue> values;
    for (const QString& key : keys) {
        const BoxValue value = runTask(m_store->loadLocal(key));
        if (!value.isNull())
            values.insert(key, value);
    }
    return values;
}

Employee employeeWithPin(qint64 id, const QString& name, const QString& pin,
                         std::initializer_list<RolePermission> permissions)
{
    Employee employee;
    employee.id = id;
    employee.name = name;
    employee.pin = pin;
    employee.roleId = 1;
    employee.rolName = QStringLiteral("Mesero");
    for (RolePermission permission : permissions)
        permissionFlag(employee, permission) = true;
    return employee;
}

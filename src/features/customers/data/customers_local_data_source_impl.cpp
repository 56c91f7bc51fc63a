/*
 * Keeps the downloaded customers as one value in the local store and searches them in memory.
 * Reads and searches both go through storedCustomers, which turns the stored value back into
 * customers, while replaceCustomers overwrites the whole list under the same key.
 */
#include "features/customers/data/customers_local_data_source_impl.h"

#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/result/exceptions.h"
#include "model/records/typed_records.h"

#include <array>

namespace {

// Returns a reference into the customer, so the customer must outlive the result.
const QString& fieldOf(const Customer& customer, CustomerQueryType field)
{
    switch (field) {
    case CustomerQueryType::name: return customer.name;
    case CustomerQueryType::code: return customer.code;
    case CustomerQueryType::phone: return customer.phone;
    case CustomerQueryType::email: return customer.email;
    }
    return customer.name;
}

// The order here is the fallback order of searchByField.
constexpr std::array kChain{CustomerQueryType::name, CustomerQueryType::code, CustomerQueryType::phone,
                            CustomerQueryType::email};

} // namespace

QCoro::Task<QList<Customer>> CustomersLocalDataSourceImpl::readCustomers(QString query)
{
    if (!query.isEmpty())
        co_return co_await searchByField(std::move(query), CustomerQueryType::name);
    co_return co_await storedCustomers();
}

QCoro::Task<QList<Customer>> CustomersLocalDataSourceImpl::searchByField(QString query, CustomerQueryType field)
{
    const QList<Customer> stored = co_await storedCustomers();
    // Plain text comparison: the query is never read as a pattern.
    const QString needle = query.toLower();
    // The search starts at the given field and only moves forward: starting at code, it can go on
    // to phone and e-mail but not back to name.
    auto from = std::find(kChain.begin(), kChain.end(), field);
    QList<Customer> found;
    for (auto step = from; step != kChain.end(); ++step) {
        for (const Customer& customer : stored) {
            if (fieldOf(customer, *step).toLower().contains(needle))
                found.append(customer);
        }
        // The first field with a match ends the search. With "555" found in no name or code but in
        // two phones, those two are returned and e-mails are not looked at.
        if (!found.isEmpty())
            break;
    }
    co_return found;
}

QCoro::Task<void> CustomersLocalDataSourceImpl::replaceCustomers(QList<Customer> customers)
{
    const BoxValue value = storedList<CustomerModel>(customers);
    co_await m_store->saveLocal(StoreKeys::customers, value);
}

QCoro::Task<QList<Customer>> CustomersLocalDataSourceImpl::storedCustomers()
{
    const BoxValue value = co_await m_store->loadLocal(StoreKeys::customers);
    // Nothing stored yet counts as an empty list, while a value that cannot be read as customers
    // throws below.
    if (value.isNull())
        co_return QList<Customer>{};
    std::optional<QList<Customer>> customers = storedEntities<CustomerModel>(value);
    if (!customers)
        throw CacheException(QStringLiteral("Los clientes guardados no son válidos"));
    co_return *customers;
}

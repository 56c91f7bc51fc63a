#include "features/customers/data/customers_repository_impl.h"

#include "core/result/catch_pattern.h"

// Each guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.

QCoro::Task<Result<QList<Customer>>> CustomersRepositoryImpl::getCustomers()
{
    return guardedAsync<QList<Customer>>(
        CatchPattern::S, [remote = m_remote, local = m_local]() -> QCoro::Task<QList<Customer>> {
            QList<Customer> downloaded = co_await remote->fetchCustomers();
            co_await local->replaceCustomers(std::move(downloaded));
            co_return co_await local->readCustomers();
        });
}

QCoro::Task<Result<QList<Customer>>> CustomersRepositoryImpl::searchCustomers(QString query)
{
    return guardedAsync<QList<Customer>>(
        CatchPattern::AC, [local = m_local, query = std::move(query)]() -> QCoro::Task<QList<Customer>> {
            co_return co_await local->readCustomers(query);
        });
}

namespace {

CustomerTexts textsOf(const Customer& customer)
{
    return {customer.name,       customer.code, customer.phone, customer.email,   customer.address,
            customer.postalCode, customer.city, customer.state, customer.comments};
}

QCoro::Task<QSet<qint64>> customerIds(std::shared_ptr<CustomersLocalDataSource> local)
{
    QSet<qint64> ids;
    for (const Customer& customer : co_await local->readCustomers())
        ids.insert(customer.id);
    co_return ids;
}

} // namespace

// The back office answers a creation with its status only: after a lost
// answer, a customer it lists that the stored list (the one the form was
// opened over) does not hold, with the same nine texts, is the one created.
QCoro::Task<Result<Unit>> CustomersRepositoryImpl::createCustomer(CustomerTexts texts)
{
    UnsureWrites::Addition<Unit> write{
        QStringLiteral("POST /customers %1 %2 %3").arg(texts.name, texts.code, texts.phone),
        [remote = m_remote, texts]() -> QCoro::Task<Unit> {
            co_await remote->createCustomerRequest(texts);
            co_return Unit{};
        },
        [local = m_local] { return customerIds(local); },
        [remote = m_remote, texts](QSet<qint64> before) -> QCoro::Task<std::optional<Unit>> {
            for (const Customer& customer : co_await remote->fetchCustomers()) {
                if (!before.contains(customer.id) && textsOf(customer) == texts)
                    co_return Unit{};
            }
            co_return std::nullopt;
        }};
    return guardedAsync<Unit>(CatchPattern::S, [unsure = m_unsure, write = std::move(write)]() mutable {
        return unsure.add(std::move(write));
    });
}

QCoro::Task<Result<Unit>> CustomersRepositoryImpl::updateCustomer(qint64 id, CustomerTexts texts)
{
    return guardedAsync<Unit>(CatchPattern::S,
                              [remote = m_remote, id, texts = std::move(texts)]() -> QCoro::Task<Unit> {
                                  co_await remote->updateCustomerRequest(id, texts);
                                  co_return Unit{};
                              });
}

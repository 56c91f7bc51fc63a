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

QCoro::Task<Result<Unit>> CustomersRepositoryImpl::createCustomer(CustomerTexts texts)
{
    return guardedAsync<Unit>(CatchPattern::S, [remote = m_remote, texts = std::move(texts)]() -> QCoro::Task<Unit> {
        co_await remote->createCustomerRequest(texts);
        co_return Unit{};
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

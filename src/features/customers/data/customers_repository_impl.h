/*
 * Joins the remote and local sources behind the repository interface, returning failures as Result
 * values. Creating or updating leaves the stored list as it was, so getCustomers has to run before
 * a search can find the change.
 */
#pragma once

#include "core/api/unsure_writes.h"
#include "features/customers/data/customers_local_data_source.h"
#include "features/customers/data/customers_remote_data_source.h"
#include "features/customers/domain/customers_repository.h"

#include <memory>

class CustomersRepositoryImpl : public CustomersRepository {
public:
    CustomersRepositoryImpl(std::shared_ptr<CustomersRemoteDataSource> remote,
                            std::shared_ptr<CustomersLocalDataSource> local)
        : m_remote(std::move(remote)), m_local(std::move(local))
    {
    }

    QCoro::Task<Result<QList<Customer>>> getCustomers() override;
    QCoro::Task<Result<QList<Customer>>> searchCustomers(QString query) override;
    QCoro::Task<Result<Unit>> createCustomer(CustomerTexts texts) override;
    QCoro::Task<Result<Unit>> updateCustomer(qint64 id, CustomerTexts texts) override;

private:
    std::shared_ptr<CustomersRemoteDataSource> m_remote;
    std::shared_ptr<CustomersLocalDataSource> m_local;
    /* Used by createCustomer only; an update goes straight to the remote source. */
    UnsureWrites m_unsure;
};

/*
 * Declares the customer cache over a shared LocalStore. It holds no copy of the list in memory, so
 * each read or search loads it again and sees the last replacement.
 */
#pragma once

#include "features/customers/data/customers_local_data_source.h"

#include <memory>

class LocalStore;

class CustomersLocalDataSourceImpl : public CustomersLocalDataSource {
public:
    explicit CustomersLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<QList<Customer>> readCustomers(QString query = {}) override;
    QCoro::Task<QList<Customer>> searchByField(QString query, CustomerQueryType field = CustomerQueryType::name) override;
    QCoro::Task<void> replaceCustomers(QList<Customer> customers) override;

private:
    QCoro::Task<QList<Customer>> storedCustomers();

    std::shared_ptr<LocalStore> m_store;
};

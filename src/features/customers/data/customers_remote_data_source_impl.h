#pragma once

#include "features/customers/data/customers_remote_data_source.h"

#include <memory>

class ApiClient;

class CustomersRemoteDataSourceImpl : public CustomersRemoteDataSource {
public:
    explicit CustomersRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<Customer>> fetchCustomers() override;
    // The back office reads the phone of a new customer as "phoneNumber" and
    // that of a change as "phone"; both keys are kept as it expects them.
    QCoro::Task<void> createCustomerRequest(CustomerTexts texts) override;
    QCoro::Task<void> updateCustomerRequest(qint64 id, CustomerTexts texts) override;

private:
    std::shared_ptr<ApiClient> m_api;
};

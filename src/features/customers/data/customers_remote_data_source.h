#pragma once

#include "features/customers/domain/customer_texts.h"
#include "model/staff/customer.h"

#include <QCoro/QCoroTask>
#include <QList>

// The back office's customers. Every operation throws ServerException for a
// refusal, with the text under "message".
class CustomersRemoteDataSource {
public:
    virtual ~CustomersRemoteDataSource() = default;

    // Every customer, in the back office's order.
    virtual QCoro::Task<QList<Customer>> fetchCustomers() = 0;
    virtual QCoro::Task<void> createCustomerRequest(CustomerTexts texts) = 0;
    virtual QCoro::Task<void> updateCustomerRequest(qint64 id, CustomerTexts texts) = 0;
};

#pragma once

#include "core/result/result.h"
#include "features/customers/domain/customer_texts.h"
#include "model/staff/customer.h"

#include <QCoro/QCoroTask>
#include <QList>

class CustomersRepository {
public:
    virtual ~CustomersRepository() = default;

    // Downloads the whole list into the store and returns what it holds.
    virtual QCoro::Task<Result<QList<Customer>>> getCustomers() = 0;
    // Searches the stored list; never calls the server.
    virtual QCoro::Task<Result<QList<Customer>>> searchCustomers(QString query) = 0;
    virtual QCoro::Task<Result<Unit>> createCustomer(CustomerTexts texts) = 0;
    virtual QCoro::Task<Result<Unit>> updateCustomer(qint64 id, CustomerTexts texts) = 0;
};

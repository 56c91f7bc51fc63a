#pragma once

#include "model/enums/screen_enums.h"
#include "model/staff/customer.h"

#include <QCoro/QCoroTask>
#include <QList>

// The customers of the last download, kept in the local store.
class CustomersLocalDataSource {
public:
    virtual ~CustomersLocalDataSource() = default;

    // The stored list for an empty query, else the search by name.
    virtual QCoro::Task<QList<Customer>> readCustomers(QString query = {}) = 0;
    // The customers whose field contains the query, in stored order; when
    // nobody matches, the next field of name -> code -> phone -> email is
    // searched instead (the e-mail's result is final, even when empty).
    virtual QCoro::Task<QList<Customer>> searchByField(QString query,
                                                       CustomerQueryType field = CustomerQueryType::name) = 0;
    virtual QCoro::Task<void> replaceCustomers(QList<Customer> customers) = 0;
};

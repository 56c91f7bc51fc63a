#pragma once

#include "model/cash/payment.h"

#include <QCoro/QCoroTask>
#include <QList>

// The payments of the shift's closed sales, kept in the local store until
// the shift closes.
class PaymentLocalDataSource {
public:
    virtual ~PaymentLocalDataSource() = default;

    // Adds the payments after those already kept. Throws CacheException when
    // the kept list cannot be read.
    virtual QCoro::Task<void> appendBillPayments(QList<Payment> payments) = 0;
};

#pragma once

#include "model/cash/payment.h"
#include "model/cash/unclosed_sale.h"

#include <QCoro/QCoroTask>
#include <QList>

// The payments of the shift's closed sales, kept in the local store until
// the shift closes, and the paid sales the back office has not closed yet.
// Every operation throws CacheException when what is kept cannot be read:
// nothing is ever written over it.
class PaymentLocalDataSource {
public:
    virtual ~PaymentLocalDataSource() = default;

    // Adds the payments after those already kept.
    virtual QCoro::Task<void> appendBillPayments(QList<Payment> payments) = 0;

    virtual QCoro::Task<QList<UnclosedSale>> unclosedSales() = 0;
    // Stores the sale in place of the one with its key, or after the others.
    virtual QCoro::Task<void> keepUnclosedSale(UnclosedSale sale) = 0;
    // Forgets the sale with this key; no such sale is no error.
    virtual QCoro::Task<void> dropUnclosedSale(QString key) = 0;
};

#pragma once

#include "features/cash_desk/payment/data/payment_local_data_source.h"

#include <memory>

class LocalStore;

class PaymentLocalDataSourceImpl : public PaymentLocalDataSource {
public:
    explicit PaymentLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<void> appendBillPayments(QList<Payment> payments) override;

private:
    std::shared_ptr<LocalStore> m_store;
};

/*
 * Declares the store-backed keeping of payments and unclosed sales; the overrides that change the
 * unclosed sales share saveUnclosed for the write.
 */
#pragma once

#include "features/cash_desk/payment/data/payment_local_data_source.h"

#include <memory>

class LocalStore;
class UnclosedSales;

class PaymentLocalDataSourceImpl : public PaymentLocalDataSource {
public:
    // The register hears of every change of the unclosed sales.
    PaymentLocalDataSourceImpl(std::shared_ptr<LocalStore> store, std::shared_ptr<UnclosedSales> unclosed = {})
        : m_store(std::move(store)), m_unclosed(std::move(unclosed))
    {
    }

    QCoro::Task<void> appendBillPayments(QList<Payment> payments) override;
    QCoro::Task<QList<UnclosedSale>> unclosedSales() override;
    QCoro::Task<void> keepUnclosedSale(UnclosedSale sale) override;
    QCoro::Task<void> dropUnclosedSale(QString key) override;

private:
    // Takes the whole list, not one sale: a sale missing from it is no longer kept afterwards.
    QCoro::Task<void> saveUnclosed(QList<UnclosedSale> sales);

    std::shared_ptr<LocalStore> m_store;
    // Null when the constructor's default is used, so it needs a check before use.
    std::shared_ptr<UnclosedSales> m_unclosed;
};

/*
 * Declares the repository that closes, keeps, retries and drops sales, with its working state held
 * in one shared Steps object.
 */
#pragma once

#include "features/cash_desk/payment/data/payment_local_data_source.h"
#include "features/cash_desk/payment/data/payment_remote_data_source.h"
#include "features/cash_desk/payment/domain/payment_repository.h"

#include <memory>

class PaymentRepositoryImpl : public PaymentRepository {
public:
    PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> remote,
                          std::shared_ptr<PaymentLocalDataSource> local);

    QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest request) override;
    QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest request) override;
    QCoro::Task<Result<Unit>> keepUnclosedSale(SaleCloseRequest request) override;
    QCoro::Task<Result<QList<UnclosedSale>>> unclosedSales() override;
    QCoro::Task<Result<Settled>> retryUnclosedSale(QString key) override;
    QCoro::Task<Result<Settled>> dropUnclosedSale(QString key) override;
    QCoro::Task<Result<Unit>> forgetSalesChargedElsewhere() override;

private:
    /* Only declared here; payment_close_steps.h defines it, and code that creates or uses a Steps
       must include that header. */
    struct Steps;

    /* Shared with the running operations, which may outlast the repository. */
    std::shared_ptr<Steps> m_steps;
};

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

    // The closed ticket as far as the sale tells it, for a sale the back
    // office closed but could not be read back.
    static Receipt receiptFromSale(const UnclosedSale& sale, qint64 ticketId);
    // The sale a request starts: nothing sent yet. A sale never saved is
    // named as the sale screen names a ticket, so that its ticket never
    // stands nameless on the back office.
    static UnclosedSale saleFromRequest(const SaleCloseRequest& request);

private:
    struct Steps;

    std::shared_ptr<Steps> m_steps;
};

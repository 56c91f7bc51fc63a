#pragma once

#include "features/cash_desk/payment/data/payment_local_data_source.h"
#include "features/cash_desk/payment/data/payment_remote_data_source.h"
#include "features/cash_desk/payment/domain/payment_repository.h"

#include <QHash>
#include <memory>

class PaymentRepositoryImpl : public PaymentRepository {
public:
    PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> remote,
                          std::shared_ptr<PaymentLocalDataSource> local);

    QCoro::Task<Result<Receipt>> closeTicket(SaleCloseRequest request) override;
    QCoro::Task<Result<Receipt>> createAndCloseTicket(SaleCloseRequest request) override;
    QCoro::Task<Result<Unit>> keepUnclosedPayments(QList<Payment> payments, qint64 ticketId) override;

    // The closed ticket as far as the request tells it, for a sale the back
    // office closed but could not be read back.
    static Receipt receiptFromRequest(const SaleCloseRequest& request, qint64 ticketId);

private:
    struct Steps;

    static QCoro::Task<Unit> keepAll(std::shared_ptr<PaymentLocalDataSource> local, QList<Payment> payments);

    std::shared_ptr<Steps> m_steps;
};

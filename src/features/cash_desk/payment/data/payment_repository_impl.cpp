/*
 * Puts the closing steps behind the repository's interface. Each call wraps one operation in
 * guardedAsync, which gives its outcome as a Result. The lambdas copy the shared pointer they need
 * instead of capturing this, so they do not depend on the repository staying alive.
 */
#include "features/cash_desk/payment/data/payment_repository_impl.h"

#include "features/cash_desk/payment/data/payment_close_steps.h"

// One Steps serves all calls, so failed attempts and sales found charged elsewhere are remembered
// between them. The empty braces start unsure, failed and closedElsewhere.
PaymentRepositoryImpl::PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> remote,
                                             std::shared_ptr<PaymentLocalDataSource> local)
    : m_steps(std::make_shared<Steps>(Steps{std::move(remote), std::move(local), {}, {}, {}}))
{
}

QCoro::Task<Result<Receipt>> PaymentRepositoryImpl::closeTicket(SaleCloseRequest request)
{
    return guardedAsync<Receipt>(CatchPattern::S, [steps = m_steps, request = std::move(request)] {
        return steps->start(request);
    });
}

QCoro::Task<Result<Receipt>> PaymentRepositoryImpl::createAndCloseTicket(SaleCloseRequest request)
{
    // The same path as closeTicket: attempt creates a ticket only while ticketId is 0. A repeat
    // after a failed close takes the id from the earlier attempt, so no second ticket is made.
    return guardedAsync<Receipt>(CatchPattern::S, [steps = m_steps, request = std::move(request)] {
        return steps->start(request);
    });
}

QCoro::Task<Result<Unit>> PaymentRepositoryImpl::keepUnclosedSale(SaleCloseRequest request)
{
    return guardedAsync<Unit>(CatchPattern::AC, [steps = m_steps, request = std::move(request)] {
        return steps->keep(request);
    });
}

QCoro::Task<Result<QList<UnclosedSale>>> PaymentRepositoryImpl::unclosedSales()
{
    // Listing reads the store alone, so the progress held in failed is not merged in.
    return guardedAsync<QList<UnclosedSale>>(CatchPattern::AC, [local = m_steps->local] {
        return local->unclosedSales();
    });
}

QCoro::Task<Result<PaymentRepository::Settled>> PaymentRepositoryImpl::retryUnclosedSale(QString key)
{
    return guardedAsync<Settled>(CatchPattern::AC, [steps = m_steps, key = std::move(key)] {
        return steps->retry(key);
    });
}

QCoro::Task<Result<PaymentRepository::Settled>> PaymentRepositoryImpl::dropUnclosedSale(QString key)
{
    return guardedAsync<Settled>(CatchPattern::AC, [steps = m_steps, key = std::move(key)] {
        return steps->drop(key);
    });
}

QCoro::Task<Result<Unit>> PaymentRepositoryImpl::forgetSalesChargedElsewhere()
{
    return guardedAsync<Unit>(CatchPattern::AC, [steps = m_steps] { return steps->forgetChargedElsewhere(); });
}

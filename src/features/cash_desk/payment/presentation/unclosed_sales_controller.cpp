#include "features/cash_desk/payment/presentation/unclosed_sales_controller.h"

#include <QPointer>

UnclosedSalesController::UnclosedSalesController(GetUnclosedSales getUnclosedSales,
                                                 RetryUnclosedSale retryUnclosedSale,
                                                 DropUnclosedSale dropUnclosedSale, QObject* parent)
    : Controller<UnclosedSalesState>({}, parent)
    , m_getUnclosedSales(std::move(getUnclosedSales))
    , m_retryUnclosedSale(std::move(retryUnclosedSale))
    , m_dropUnclosedSale(std::move(dropUnclosedSale))
{
}

QCoro::Task<void> UnclosedSalesController::load()
{
    QPointer<UnclosedSalesController> self(this);
    change([](UnclosedSalesState& s) { s.status = BlocDataStatus::loading; });
    QCoro::Task<Result<QList<UnclosedSale>>> reading = m_getUnclosedSales();
    const Result<QList<UnclosedSale>> sales = co_await std::move(reading);
    if (!self)
        co_return;
    UnclosedSalesState next = state();
    if (sales.isFailure()) {
        next.status = BlocDataStatus::failure;
        next.message = sales.failure().message();
    } else {
        next.status = BlocDataStatus::success;
        next.sales = sales.value();
    }
    emitState(next);
}

std::optional<UnclosedSale> UnclosedSalesController::startFor(const QString& key)
{
    if (!state().busyKey.isEmpty())
        return std::nullopt;
    for (const UnclosedSale& sale : state().sales) {
        if (sale.key == key) {
            change([&key](UnclosedSalesState& s) {
                s.busyKey = key;
                s.message.clear();
                s.notice.clear();
            });
            return sale;
        }
    }
    return std::nullopt;
}

QCoro::Task<void> UnclosedSalesController::retry(QString key)
{
    const std::optional<UnclosedSale> sale = startFor(key);
    if (!sale)
        co_return;
    QPointer<UnclosedSalesController> self(this);
    QCoro::Task<Result<Receipt>> closing = m_retryUnclosedSale(key);
    const Result<Receipt> closed = co_await std::move(closing);
    if (!self)
        co_return;
    UnclosedSalesState next = state();
    next.busyKey.clear();
    if (closed.isFailure()) {
        next.message = closed.failure().message();
    } else {
        next.notice = kClosed;
        next.closed.append({*sale, closed.value()});
    }
    co_await reloadAfter(next);
}

QCoro::Task<void> UnclosedSalesController::drop(QString key)
{
    const std::optional<UnclosedSale> sale = startFor(key);
    if (!sale)
        co_return;
    QPointer<UnclosedSalesController> self(this);
    QCoro::Task<Result<PaymentRepository::Dropped>> dropping = m_dropUnclosedSale(key);
    const Result<PaymentRepository::Dropped> dropped = co_await std::move(dropping);
    if (!self)
        co_return;
    UnclosedSalesState next = state();
    next.busyKey.clear();
    if (dropped.isFailure()) {
        next.message = dropped.failure().message();
    } else if (dropped.value().closed) {
        next.notice = kClosedAlready;
        next.closed.append({*sale, *dropped.value().closed});
    } else {
        next.notice = kDropped;
    }
    co_await reloadAfter(next);
}

// What a retry or drop left is read from the store, never guessed.
QCoro::Task<void> UnclosedSalesController::reloadAfter(UnclosedSalesState next)
{
    QPointer<UnclosedSalesController> self(this);
    emitState(next);
    QCoro::Task<Result<QList<UnclosedSale>>> reading = m_getUnclosedSales();
    const Result<QList<UnclosedSale>> sales = co_await std::move(reading);
    if (!self)
        co_return;
    change([&sales](UnclosedSalesState& s) {
        if (sales.isFailure()) {
            s.status = BlocDataStatus::failure;
            s.message = sales.failure().message();
        } else {
            s.status = BlocDataStatus::success;
            s.sales = sales.value();
        }
    });
}

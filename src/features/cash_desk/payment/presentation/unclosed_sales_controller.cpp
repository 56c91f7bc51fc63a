/*
 * Runs the requests on the unclosed sales as coroutines and publishes their outcome through the
 * state. retry() and drop() share one path: startFor() takes the busy slot, the use case runs,
 * settle() records how it ended, and reloadAfter() frees the slot and reads the list again.
 * busyKey is the lock between them, while load() runs without taking it. The controller can be
 * destroyed during an await, so each coroutine checks a QPointer to itself before it touches the
 * state again.
 */
#include "features/cash_desk/payment/presentation/unclosed_sales_controller.h"

#include <QPointer>

UnclosedSalesController::UnclosedSalesController(GetUnclosedSales getUnclosedSales,
                                                 RetryUnclosedSale retryUnclosedSale,
                                                 DropUnclosedSale dropUnclosedSale,
                                                 ForgetSalesChargedElsewhere forgetChargedElsewhere, QObject* parent)
    : Controller<UnclosedSalesState>({}, parent)
    , m_getUnclosedSales(std::move(getUnclosedSales))
    , m_retryUnclosedSale(std::move(retryUnclosedSale))
    , m_dropUnclosedSale(std::move(dropUnclosedSale))
    , m_forgetChargedElsewhere(std::move(forgetChargedElsewhere))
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
    // Copied after the await, not before, so that a change made during the reading, such as a
    // busyKey just set, is not overwritten.
    UnclosedSalesState next = state();
    if (sales.isFailure()) {
        next.status = BlocDataStatus::failure;
        next.message = sales.failure().message();
    } else {
        next.status = BlocDataStatus::success;
        next.sales = sales.value();
    }
    emitState(next);
    // The list is already shown at this point; with no sales there is nothing to check.
    if (sales.isFailure() || sales.value().isEmpty())
        co_return;
    QCoro::Task<Result<Unit>> checking = m_forgetChargedElsewhere();
    const Result<Unit> checked = co_await std::move(checking);
    // A failed check is not reported: the list published above simply stays.
    if (!self || checked.isFailure())
        co_return;
    QCoro::Task<Result<QList<UnclosedSale>>> rereading = m_getUnclosedSales();
    const Result<QList<UnclosedSale>> left = co_await std::move(rereading);
    // A retry or drop started meanwhile publishes what it left itself.
    if (!self || left.isFailure() || !state().busyKey.isEmpty())
        co_return;
    // Only the sales are replaced; status, message and notice stay as they are.
    change([&left](UnclosedSalesState& s) { s.sales = left.value(); });
}

std::optional<UnclosedSale> UnclosedSalesController::startFor(const QString& key)
{
    // Check and set happen with no await between them, so two quick clicks cannot both pass: the
    // second finds busyKey filled and gets nothing.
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

// The key is taken by value, so the coroutine has its own copy across the awaits.
QCoro::Task<void> UnclosedSalesController::retry(QString key)
{
    // This copy shows the sale as it was before the attempt; reloadAfter() needs its items to find
    // what a failed attempt added.
    const std::optional<UnclosedSale> sale = startFor(key);
    if (!sale)
        co_return;
    QPointer<UnclosedSalesController> self(this);
    QCoro::Task<Result<PaymentRepository::Settled>> closing = m_retryUnclosedSale(key);
    const Result<PaymentRepository::Settled> settled = co_await std::move(closing);
    if (!self)
        co_return;
    UnclosedSalesState next = state();
    // Cleared only in the copy; the buttons become free when reloadAfter() emits it.
    next.busyKey.clear();
    if (settled.isFailure()) {
        next.message = settled.failure().message();
        // The attempt may have put lines on the ticket before it failed.
        co_await reloadAfter(next, sale);
        co_return;
    }
    settle(next, *sale, settled.value(), kClosed);
    co_await reloadAfter(next);
}

QCoro::Task<void> UnclosedSalesController::drop(QString key)
{
    const std::optional<UnclosedSale> sale = startFor(key);
    if (!sale)
        co_return;
    QPointer<UnclosedSalesController> self(this);
    QCoro::Task<Result<PaymentRepository::Settled>> dropping = m_dropUnclosedSale(key);
    const Result<PaymentRepository::Settled> settled = co_await std::move(dropping);
    if (!self)
        co_return;
    UnclosedSalesState next = state();
    next.busyKey.clear();
    // A failed drop keeps only its message. No earlier copy of the sale is passed on, so a drop
    // adds no kitchen order.
    if (settled.isFailure())
        next.message = settled.failure().message();
    else
        settle(next, *sale, settled.value(), kClosedAlready);
    co_await reloadAfter(next);
}

// Only a close of this terminal is owed its receipt and drawer; a sale
// charged elsewhere leaves the list with a word saying so.
void UnclosedSalesController::settle(UnclosedSalesState& next, const UnclosedSale& sale,
                                     const PaymentRepository::Settled& settled, const QString& closedNotice)
{
    switch (settled.how) {
    case PaymentRepository::Settled::How::closedHere:
        next.notice = closedNotice;
        // The sale is stored beside the receipt because the page takes total, payments and order
        // from it, and the list may no longer hold it after the reload.
        next.closed.append({sale, settled.closed});
        break;
    case PaymentRepository::Settled::How::closedElsewhere:
        // Nothing is added to closed, so the page prints nothing and sends nothing to the kitchen.
        next.notice = PaymentRepository::kClosedElsewhere;
        break;
    case PaymentRepository::Settled::How::dropped:
        next.notice = kDropped;
        break;
    }
}

// What a retry or drop left is read from the store, never guessed; lines
// that a failed retry put on the ticket are found there too.
QCoro::Task<void> UnclosedSalesController::reloadAfter(UnclosedSalesState next, std::optional<UnclosedSale> tried)
{
    QPointer<UnclosedSalesController> self(this);
    // Emitted before the reading, so the notice or message shows at once and another request can
    // start meanwhile.
    emitState(next);
    QCoro::Task<Result<QList<UnclosedSale>>> reading = m_getUnclosedSales();
    const Result<QList<UnclosedSale>> sales = co_await std::move(reading);
    if (!self)
        co_return;
    // Works on the state of this moment and not on next, which may be outdated if another retry or
    // drop has begun since.
    change([&sales, &tried](UnclosedSalesState& s) {
        if (sales.isFailure()) {
            s.status = BlocDataStatus::failure;
            s.message = sales.failure().message();
            // The old list stays on screen, and the reading's message replaces that of the retry.
            return;
        }
        s.status = BlocDataStatus::success;
        s.sales = sales.value();
        for (const UnclosedSale& sale : s.sales) {
            if (tried && sale.key == tried->key) {
                // Compares the items from before the attempt with the sale as stored now. Nothing
                // is added when there is no value to add, or when the sale has left the store.
                if (const auto due = KitchenOrderDue::between(tried->items, sale))
                    s.kitchenOrders.append(*due);
            }
        }
    });
}

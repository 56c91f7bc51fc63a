/*
 * Loads receipts page by page into the state, with the status as the gate that keeps further pages
 * from overlapping. Both loaders go through readPage, which records a failure itself, and they
 * write only the success. After the wait they must test its result before touching the state,
 * because no result can also mean that the controller is gone.
 */
#include "features/cash_desk/receipts/presentation/receipts_controller.h"

#include "features/cash_desk/receipts/domain/receipts_by_day.h"

#include <QPointer>

ReceiptsController::ReceiptsController(GetReceipts getReceipts, QObject* parent)
    : Controller<ReceiptsState>({}, parent), m_getReceipts(std::move(getReceipts))
{
}

QCoro::Task<std::optional<QList<Receipt>>> ReceiptsController::readPage(qint64 restaurantId, int page)
{
    // Becomes null if the controller is destroyed during the wait. It has to be checked before
    // anything that uses a member, the failure branch included.
    QPointer<ReceiptsController> self(this);
    QCoro::Task<Result<QList<Receipt>>> loading = m_getReceipts(restaurantId, QString::number(page));
    const Result<QList<Receipt>> receipts = co_await std::move(loading);
    if (!self)
        co_return std::nullopt;
    if (receipts.isFailure()) {
        change([&](ReceiptsState& s) {
            s.status = BlocDataStatus::failure;
            s.message = receipts.failure().message();
        });
        co_return std::nullopt;
    }
    co_return receipts.value();
}

QCoro::Task<void> ReceiptsController::loadFirstReceiptsPage(qint64 restaurantId)
{
    change([](ReceiptsState& s) { s.status = BlocDataStatus::loading; });
    QCoro::Task<std::optional<QList<Receipt>>> reading = readPage(restaurantId, state().page);
    const std::optional<QList<Receipt>> receipts = co_await std::move(reading);
    if (!receipts)
        co_return;
    change([&](ReceiptsState& s) {
        s.receiptsByDay = receipts_by_day::group(*receipts);
        s.status = BlocDataStatus::success;
        // A group is created with its first receipt, so an existing group has one to select. An
        // empty page leaves the selection as it was.
        if (!s.receiptsByDay.isEmpty())
            s.selectedReceipt = s.receiptsByDay.first().receipts.first();
    });
}

QCoro::Task<void> ReceiptsController::loadNextReceiptsPage(qint64 restaurantId)
{
    // While the first page loads a further one is refused too: it would
    // land first and then be replaced by the first page, its receipts lost
    // for good since `page` would have moved past it.
    const BlocDataStatus status = state().status;
    if (state().hasReachedEnd || status == BlocDataStatus::loadingNext || status == BlocDataStatus::loading)
        co_return;
    change([](ReceiptsState& s) { s.status = BlocDataStatus::loadingNext; });
    // The page number moves only after a success. With page 1, page 2 is asked for; if that fails,
    // page stays 1 and the next call asks for 2 again.
    QCoro::Task<std::optional<QList<Receipt>>> reading = readPage(restaurantId, state().page + 1);
    const std::optional<QList<Receipt>> receipts = co_await std::move(reading);
    if (!receipts)
        co_return;
    change([&](ReceiptsState& s) {
        s.receiptsByDay = receipts_by_day::merge(std::move(s.receiptsByDay), *receipts);
        s.page += 1;
        // Only an empty page marks the end; a short one does not. If page 3 is the last with
        // receipts, the end is known once page 4 comes back empty.
        s.hasReachedEnd = receipts->isEmpty();
        s.status = BlocDataStatus::success;
    });
}

void ReceiptsController::selectReceipt(const Receipt& receipt)
{
    change([&](ReceiptsState& s) { s.selectedReceipt = receipt; });
}

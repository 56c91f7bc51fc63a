#include "features/cash_desk/receipts/presentation/receipts_controller.h"

#include "features/cash_desk/receipts/domain/receipts_by_day.h"

#include <QPointer>

ReceiptsController::ReceiptsController(GetReceipts getReceipts, QObject* parent)
    : Controller<ReceiptsState>({}, parent), m_getReceipts(std::move(getReceipts))
{
}

QCoro::Task<void> ReceiptsController::loadFirstReceiptsPage(qint64 restaurantId)
{
    QPointer<ReceiptsController> self(this);
    change([](ReceiptsState& s) { s.status = BlocDataStatus::loading; });
    QCoro::Task<Result<QList<Receipt>>> loading = m_getReceipts(restaurantId, QString::number(state().page));
    const Result<QList<Receipt>> receipts = co_await std::move(loading);
    if (!self)
        co_return;
    if (receipts.isFailure()) {
        change([&](ReceiptsState& s) {
            s.status = BlocDataStatus::failure;
            s.message = receipts.failure().message();
        });
        co_return;
    }
    change([&](ReceiptsState& s) {
        s.receiptsByDay = receipts_by_day::group(receipts.value());
        s.status = BlocDataStatus::success;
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
    QPointer<ReceiptsController> self(this);
    change([](ReceiptsState& s) { s.status = BlocDataStatus::loadingNext; });
    QCoro::Task<Result<QList<Receipt>>> loading = m_getReceipts(restaurantId, QString::number(state().page + 1));
    const Result<QList<Receipt>> receipts = co_await std::move(loading);
    if (!self)
        co_return;
    if (receipts.isFailure()) {
        change([&](ReceiptsState& s) {
            s.status = BlocDataStatus::failure;
            s.message = receipts.failure().message();
        });
        co_return;
    }
    change([&](ReceiptsState& s) {
        s.receiptsByDay = receipts_by_day::merge(std::move(s.receiptsByDay), receipts.value());
        s.page += 1;
        s.hasReachedEnd = receipts.value().isEmpty();
        s.status = BlocDataStatus::success;
    });
}

void ReceiptsController::selectReceipt(const Receipt& receipt)
{
    change([&](ReceiptsState& s) { s.selectedReceipt = receipt; });
}

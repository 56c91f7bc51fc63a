#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/receipts/domain/usecases/get_receipts.h"
#include "features/cash_desk/receipts/presentation/receipts_state.h"

#include <QCoro/QCoroTask>

#include <optional>

// The receipts screen's list: pages of closed tickets grouped by day, and
// the receipt shown in detail. The registry builds one per screen.
class ReceiptsController : public Controller<ReceiptsState> {
    Q_OBJECT
public:
    explicit ReceiptsController(GetReceipts getReceipts, QObject* parent = nullptr);

    // Loads page `page` and replaces the list; the first receipt becomes the
    // selected one.
    QCoro::Task<void> loadFirstReceiptsPage(qint64 restaurantId);
    // Loads the page after `page` and merges it, unless the end was reached
    // or a page is still loading.
    QCoro::Task<void> loadNextReceiptsPage(qint64 restaurantId);
    void selectReceipt(const Receipt& receipt);

private:
    // The page's receipts; none when it could not be read (the failure is
    // shown) or the controller went away meanwhile (nothing may touch it).
    QCoro::Task<std::optional<QList<Receipt>>> readPage(qint64 restaurantId, int page);


    GetReceipts m_getReceipts;
};

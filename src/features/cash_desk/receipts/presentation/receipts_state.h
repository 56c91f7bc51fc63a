#pragma once

#include "features/cash_desk/receipts/domain/receipts_day_group.h"
#include "model/enums/status_enums.h"
#include "model/tickets/receipt.h"

#include <QList>
#include <QString>

#include <optional>

// The receipts loaded so far, by day, and the one shown in detail.
struct ReceiptsState {
    std::optional<Receipt> selectedReceipt;
    BlocDataStatus status = BlocDataStatus::initial;
    QList<ReceiptsDayGroup> receiptsByDay;
    QString message; // the last failure's text
    int page = 1; // the last page merged into the list
    bool hasReachedEnd = false; // a further page came back empty

    bool operator==(const ReceiptsState&) const = default;
};

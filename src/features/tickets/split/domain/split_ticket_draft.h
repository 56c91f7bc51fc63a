#pragma once

#include "core/money/cents.h"
#include "features/tickets/split/domain/split_ticket_item.h"

#include <QList>
#include <QString>

#include <optional>

// One ticket being built by the split editor. Draft 1 is what stays in the
// ticket being split; every later draft that holds items becomes a new
// ticket. Only the name, the comments and the items' ids and quantities
// reach the server.
struct SplitTicketDraft {
    int number = 0; // 1, 2, 3 ... in list order
    qint64 employeeId = 0;
    qint64 restaurantId = 0;
    std::optional<qint64> customerId; // the first draft's only
    QString name;
    QString comments;
    QString deliveryMethod;
    QString paymentMethod;
    QString orderType;
    QList<SplitTicketItem> items;

    // The sum of the items' totals.
    money::Cents totalCents() const;

    bool operator==(const SplitTicketDraft&) const = default;
};

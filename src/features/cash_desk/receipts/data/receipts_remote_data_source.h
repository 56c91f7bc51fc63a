#pragma once

#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The back office's closed tickets.
class ReceiptsRemoteDataSource {
public:
    virtual ~ReceiptsRemoteDataSource() = default;

    // One page of ten closed tickets of the restaurant, in the back office's
    // order; empty past the last page. Throws ServerException for a refusal,
    // with the text under "error".
    virtual QCoro::Task<QList<Receipt>> searchClosedTickets(qint64 restaurantId, QString page) = 0;
};

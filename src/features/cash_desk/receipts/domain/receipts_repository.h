#pragma once

#include "core/result/result.h"
#include "model/tickets/receipt.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class ReceiptsRepository {
public:
    virtual ~ReceiptsRepository() = default;

    // One page of the restaurant's closed tickets; empty past the last one.
    virtual QCoro::Task<Result<QList<Receipt>>> getReceipts(qint64 restaurantId, QString page) = 0;
};

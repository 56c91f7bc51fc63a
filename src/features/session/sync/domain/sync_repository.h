#pragma once

#include "core/result/result.h"

#include <QCoro/QCoroTask>

// Copies the reference data of the restaurant and terminal into the local store.
class SyncRepository {
public:
    virtual ~SyncRepository() = default;

    // Every request is made before anything is written; a failed request
    // leaves the store untouched.
    virtual QCoro::Task<Result<Unit>> downloadTerminalData(qint64 restaurantId, qint64 tpvId) = 0;
};

#pragma once

#include "core/result/result.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

// Writes one message to a kitchen screen over a connection of its own and
// closes it; nothing is read back. Ends within a bounded time, with a
// failure that tells the employee why the screen did not get it.
class KitchenScreenLink {
public:
    virtual ~KitchenScreenLink() = default;
    virtual QCoro::Task<Result<Unit>> send(QString address, QByteArray message) = 0;
};

/*
 * Runs one transfer per message and turns its end into a Result: it suspends until the transfer
 * finishes, then takes a missing error for success.
 */
#include "features/kitchen/data/kitchen_screen_client.h"

#include "core/api/await_response.h"
#include "features/kitchen/data/kitchen_screen_transfer.h"

#include <QCoro/QCoroFuture>

#include <memory>

QCoro::Task<Result<Unit>> KitchenScreenClient::send(QString address, QByteArray message)
{
    // Deleted later: the transfer may end inside one of its socket's signals.
    std::unique_ptr<KitchenScreenTransfer, DeleteLater> transfer(
        new KitchenScreenTransfer(address, kPort, std::move(message), kTimeLimit));
    const QFuture<void> done = transfer->done();
    co_await done;
    // Read only after the wait: before it, a missing error would merely mean unfinished.
    if (const std::optional<QString>& error = transfer->error())
        co_return Result<Unit>(Failure(*error));
    co_return Result<Unit>(Unit{});
}

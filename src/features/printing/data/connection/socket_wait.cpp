#include "features/printing/data/connection/socket_wait.h"

#include "core/clock/clock_timer.h"

#include <QAbstractSocket>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <memory>

QCoro::Task<bool> waitOnSocket(QAbstractSocket& socket, std::function<bool()> reached,
                               std::chrono::milliseconds limit, std::chrono::milliseconds poll)
{
    if (reached())
        co_return true;

    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> outcome = promise->future();
    auto settled = std::make_shared<bool>(false);
    auto settle = [promise, settled](bool value) {
        if (*settled)
            return;
        *settled = true;
        promise->addResult(value);
        promise->finish();
    };
    auto check = [settle, reached] {
        if (reached())
            settle(true);
    };

    // Both live in this frame until the wait has ended, and take their
    // connections with them.
    QObject watcher;
    ClockTimer limitTimer;
    // A cadence of checks, not a wait: it runs on real time even when the
    // program's clock is held still.
    QTimer pollTimer;
    QObject::connect(&socket, &QAbstractSocket::connected, &watcher, check);
    QObject::connect(&socket, &QAbstractSocket::bytesWritten, &watcher, check);
    QObject::connect(&socket, &QAbstractSocket::stateChanged, &watcher, check);
    QObject::connect(&socket, &QAbstractSocket::readyRead, &watcher, check);
    QObject::connect(&pollTimer, &QTimer::timeout, &watcher, check);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &watcher, [settle] { settle(false); });
    QObject::connect(&limitTimer, &ClockTimer::timeout, &watcher, [settle] { settle(false); });
    limitTimer.start(limit);
    if (poll.count() > 0)
        pollTimer.start(poll);

    const bool value = co_await outcome;
    co_return value;
}

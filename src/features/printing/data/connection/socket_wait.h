#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class QAbstractSocket;

// Waits until `reached` holds, checked now, after every signal of the
// socket that can change it and, with a poll interval, that often (for what
// the socket does not signal, such as the peer acknowledging bytes). False
// when the socket reports an error first (a closed peer included), or when
// the limit passes on the program's clock.
QCoro::Task<bool> waitOnSocket(QAbstractSocket& socket, std::function<bool()> reached,
                               std::chrono::milliseconds limit,
                               std::chrono::milliseconds poll = std::chrono::milliseconds(0));

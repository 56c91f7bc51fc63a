#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class QAbstractSocket;

// Waits until `reached` holds, checked now and after every signal of the
// socket that can change it. False when the socket reports an error first (a closed peer included),
// or when the limit passes on the program's clock.
QCoro::Task<bool> waitOnSocket(QAbstractSocket& socket, std::function<bool()> reached,
                               std::chrono::milliseconds limit);

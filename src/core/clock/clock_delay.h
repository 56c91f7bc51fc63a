#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

// Resumes the awaiting coroutine once the delay has passed on the program's
// clock (see Clock).
QCoro::Task<void> clockDelay(std::chrono::milliseconds delay);

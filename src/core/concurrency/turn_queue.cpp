/*
 * Makes each take() wait for the turn handed out before it.
 */
#include "core/concurrency/turn_queue.h"

#include <QCoro/QCoroFuture>

TurnQueue::Turn::~Turn()
{
    if (m_done)
        m_done->finish();
}

QCoro::Task<TurnQueue::Turn> TurnQueue::take()
{
    const QFuture<void> previous = m_last;
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // Replaced before suspending, so the next caller waits on this turn.
    m_last = done->future();
    co_await previous;
    co_return Turn(std::move(done));
}

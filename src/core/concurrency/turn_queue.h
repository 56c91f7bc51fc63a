#pragma once

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>

#include <memory>

// Lets one coroutine at a time through a section; the others wait, in the
// order they asked, without holding up the event loop.
class TurnQueue {
public:
    // Held while the section runs; its end, by an exception too, lets the
    // next one in.
    class Turn {
    public:
        explicit Turn(std::shared_ptr<QPromise<void>> done) : m_done(std::move(done)) {}
        Turn(Turn&&) = default;
        Turn& operator=(Turn&&) = delete;
        ~Turn();

    private:
        std::shared_ptr<QPromise<void>> m_done;
    };

    QCoro::Task<Turn> take();

private:
    QFuture<void> m_last = QtFuture::makeReadyFuture();
};

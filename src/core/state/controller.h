#pragma once

#include <QObject>

// Signal carrier of every controller (templates cannot hold Q_OBJECT).
class ControllerBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // After close() nothing more is published.
    void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void stateChanged();

private:
    bool m_closed = false;
};

// A controller holds one immutable, value-compared state and publishes a
// changed copy for every change. An equal state is not published.
template <typename State>
class Controller : public ControllerBase {
public:
    explicit Controller(State initial = {}, QObject* parent = nullptr)
        : ControllerBase(parent), m_state(std::move(initial))
    {
    }

    const State& state() const { return m_state; }

protected:
    void emitState(State next)
    {
        if (isClosed() || next == m_state)
            return;
        m_state = std::move(next);
        Q_EMIT stateChanged();
    }

private:
    State m_state;
};

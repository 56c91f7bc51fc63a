#pragma once

#include <QObject>

#include <type_traits>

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
// changed copy for every change. An equal state is not published. Base is
// ControllerBase, or an interface built on it that the controller offers to
// other features.
template <typename State, typename Base = ControllerBase>
class Controller : public Base {
    static_assert(std::is_base_of_v<ControllerBase, Base>);

public:
    explicit Controller(State initial = {}, QObject* parent = nullptr)
        : Base(parent), m_state(std::move(initial))
    {
    }

    const State& state() const { return m_state; }

protected:
    void emitState(State next)
    {
        if (this->isClosed() || next == m_state)
            return;
        m_state = std::move(next);
        Q_EMIT this->stateChanged();
    }

    // Publishes a copy of the state as `apply` changes it.
    template <typename Apply>
    void change(Apply&& apply)
    {
        State next = m_state;
        apply(next);
        emitState(std::move(next));
    }

private:
    State m_state;
};

#pragma once

#include "core/clock/clock_timer.h"
#include "model/cash/cash_flow.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>

// The stored cash flows, read again once a second while someone listens:
// the first read one second after listen(), each next one a second after
// the previous one ended, so reads never overlap and arrive in order.
// Destroying the stream (or cancel()) stops the timer.
class CashFlowStream : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<QCoro::Task<QList<CashFlow>>()>;
    static constexpr std::chrono::milliseconds kInterval{1000};

    explicit CashFlowStream(Reader reader, QObject* parent = nullptr);

    void listen();
    void cancel();
    bool isListening() const { return m_listening; }

Q_SIGNALS:
    void delivered(const QList<CashFlow>& cashFlows);

private:
    QCoro::Task<void> readOnce();

    Reader m_reader;
    ClockTimer m_timer;
    bool m_listening = false;
};

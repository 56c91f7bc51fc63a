/*
 * Runs a timed loop: the timer starts a read, and the end of the read delivers the list and starts
 * the timer again.
 */
#include "features/cash_desk/shift/domain/cash_flow_stream.h"

#include <QDebug>
#include <QPointer>

CashFlowStream::CashFlowStream(Reader reader, QObject* parent) : QObject(parent), m_reader(std::move(reader))
{
    m_timer.setInterval(kInterval);
    connect(&m_timer, &ClockTimer::timeout, this, [this] { QCoro::Task<void> reading = readOnce(); });
}

void CashFlowStream::listen()
{
    m_listening = true;
    m_timer.start();
}

void CashFlowStream::cancel()
{
    m_listening = false;
    m_timer.stop();
}

QCoro::Task<void> CashFlowStream::readOnce()
{
    // The stream may be destroyed while the read is suspended; the guard and the local copy of the
    // reader outlive it.
    QPointer<CashFlowStream> self(this);
    Reader reader = m_reader;
    QList<CashFlow> cashFlows;
    bool read = true;
    try {
        cashFlows = co_await reader();
    } catch (...) {
        // A list that cannot be read now is read again at the next turn.
        read = false;
        qWarning() << "No se pudieron leer los movimientos de caja guardados";
    }
    if (!self || !self->m_listening)
        co_return;
    if (read)
        Q_EMIT self->delivered(cashFlows);
    // Checked again because a slot on delivered may have cancelled or destroyed the stream.
    if (self && self->m_listening)
        self->m_timer.start();
}

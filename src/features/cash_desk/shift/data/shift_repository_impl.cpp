#include "features/cash_desk/shift/data/shift_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "core/result/exceptions.h"

#include <QDebug>

// Each guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.

QCoro::Task<Result<Shift>> ShiftRepositoryImpl::getShift(qint64 shiftId)
{
    return guardedAsync<Shift>(CatchPattern::S, [remote = m_remote, local = m_local, shiftId]() -> QCoro::Task<Shift> {
        Shift downloaded = co_await remote->fetchShift(shiftId);
        co_await local->saveShift(std::move(downloaded));
        const std::optional<Shift> stored = co_await local->readShift();
        if (!stored)
            throw CacheException(QStringLiteral("No se pudo guardar el turno"));
        co_return *stored;
    });
}

QCoro::Task<Result<Shift>> ShiftRepositoryImpl::getClosedShift(qint64 shiftId)
{
    return guardedAsync<Shift>(CatchPattern::S, [remote = m_remote, shiftId]() -> QCoro::Task<Shift> {
        co_return co_await remote->fetchShift(shiftId);
    });
}

QCoro::Task<Result<QList<Payment>>> ShiftRepositoryImpl::getBillPayments()
{
    return guardedAsync<QList<Payment>>(CatchPattern::AP, [local = m_local]() -> QCoro::Task<QList<Payment>> {
        co_return co_await local->readBillPayments();
    });
}

QCoro::Task<Result<Unit>> ShiftRepositoryImpl::syncShiftCashFlows(qint64 shiftId)
{
    return guardedAsync<Unit>(CatchPattern::S, [remote = m_remote, local = m_local, shiftId]() -> QCoro::Task<Unit> {
        QList<CashFlow> downloaded = co_await remote->fetchShiftCashFlows(shiftId);
        co_await local->saveCashFlows(std::move(downloaded));
        co_return Unit{};
    });
}

QCoro::Task<Result<Unit>> ShiftRepositoryImpl::openShift(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                         double startAmount)
{
    return guardedAsync<Unit>(CatchPattern::S, [remote = m_remote, local = m_local, employeeId, restaurantId, tpvId,
                                                startAmount]() -> QCoro::Task<Unit> {
        const qint64 id = co_await remote->createShiftRequest(employeeId, restaurantId, tpvId, startAmount);
        // Kept before the read-back: an opened shift is never left unknown
        // to the terminal, which would offer to open a second one.
        co_await local->setCurrentShiftId(id);
        co_await remote->fetchShift(id);
        co_return Unit{};
    });
}

QCoro::Task<Result<std::optional<Shift>>> ShiftRepositoryImpl::closeShift(ShiftClose close)
{
    return guardedAsync<std::optional<Shift>>(
        CatchPattern::S, [remote = m_remote, local = m_local, close]() -> QCoro::Task<std::optional<Shift>> {
            const qint64 id = co_await remote->endShiftRequest(close);
            std::optional<Shift> closed;
            try {
                closed = co_await remote->fetchShift(id);
            } catch (const std::exception& e) {
                qWarning() << "El turno se cerró pero no se pudo leer de nuevo:" << e.what();
            }
            co_await local->clearShift();
            co_return closed;
        });
}

QCoro::Task<Result<QList<Shift>>> ShiftRepositoryImpl::getClosedShifts(qint64 tpvId)
{
    return guardedAsync<QList<Shift>>(CatchPattern::S, [remote = m_remote, tpvId]() -> QCoro::Task<QList<Shift>> {
        co_return co_await remote->fetchShiftsByTpv(tpvId);
    });
}

QCoro::Task<Result<CashFlow>> ShiftRepositoryImpl::createCashFlow(QString comments, qint64 shiftId, CashFlowType type,
                                                                  double amount)
{
    return guardedAsync<CashFlow>(CatchPattern::S, [remote = m_remote, local = m_local, comments = std::move(comments),
                                                    shiftId, type, amount]() -> QCoro::Task<CashFlow> {
        CashFlow created = co_await remote->createCashFlowRequest(comments, shiftId, type, amount);
        co_await local->appendCashFlow(created);
        co_return created;
    });
}

QCoro::Task<Result<CashFlow>> ShiftRepositoryImpl::deleteCashFlow(qint64 id)
{
    return guardedAsync<CashFlow>(CatchPattern::S, [remote = m_remote, local = m_local, id]() -> QCoro::Task<CashFlow> {
        CashFlow deleted = co_await remote->deleteCashFlowRequest(id);
        co_await local->markCashFlowDisabled(deleted);
        co_return deleted;
    });
}

Result<std::shared_ptr<CashFlowStream>> ShiftRepositoryImpl::getCashFlowStream()
{
    return guarded(CatchPattern::AP, [local = m_local] {
        return std::make_shared<CashFlowStream>([local]() { return local->readCashFlows(); });
    });
}

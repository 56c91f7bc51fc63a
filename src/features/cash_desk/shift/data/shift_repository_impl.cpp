/*
 * Joins the back office and the local store into the shift operations the application calls, each
 * wrapped by guardedAsync or guarded so that its outcome arrives as a Result. Writes are described
 * as a key, the request and a lookup that finds out whether the change already took effect; the
 * local copy is changed only after the write is confirmed. The task lambdas capture copies of the
 * sources instead of this, so a running task does not reach back into the repository.
 */
#include "features/cash_desk/shift/data/shift_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "core/money/cents.h"
#include "core/result/exceptions.h"

#include <algorithm>

#include <QDebug>

// Each guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.

QCoro::Task<Result<Shift>> ShiftRepositoryImpl::getShift(qint64 shiftId)
{
    return guardedAsync<Shift>(CatchPattern::S, [remote = m_remote, local = m_local, shiftId]() -> QCoro::Task<Shift> {
        Shift downloaded = co_await remote->fetchShift(shiftId);
        co_await local->saveShift(std::move(downloaded));
        // The stored copy is returned rather than the download, so the caller gets what a later
        // read gives, without the employees' PINs that saveShift clears.
        const std::optional<Shift> stored = co_await local->readShift();
        if (!stored)
            throw CacheException(QStringLiteral("No se pudo guardar el turno"));
        co_return *stored;
    });
}

// Returns the download directly and leaves the store alone, where saving would replace the current
// shift.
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

// Replaces the whole stored list with the back office's. The download comes first, so when it
// throws the stored flows stay as they were.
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
    // The lookup asks for the terminal's open shift: an id means the opening went through, none
    // that it did not.
    UnsureWrites::Write<qint64> write{
        ShiftOpenings::key(tpvId),
        [remote = m_remote, employeeId, restaurantId, tpvId, startAmount] {
            return remote->createShiftRequest(employeeId, restaurantId, tpvId, startAmount);
        },
        [remote = m_remote, tpvId] { return remote->fetchOpenShiftId(tpvId); }};
    return guardedAsync<Unit>(CatchPattern::S, [openings = m_openings, remote = m_remote, local = m_local, tpvId,
                                                write = std::move(write)]() mutable -> QCoro::Task<Unit> {
        // A shift opened meanwhile (from the sale screen, or by an opening
        // whose answer was lost before a restart) is shown, not opened again.
        std::optional<qint64> id = co_await remote->fetchOpenShiftId(tpvId);
        if (!id)
            id = co_await openings.send(write);
        // Kept before the read-back: an opened shift is never left unknown
        // to the terminal, which would offer to open a second one.
        co_await local->setCurrentShiftId(*id);
        // The shift itself is discarded; the read only makes the call fail when the shift cannot
        // be fetched, by which time the id is already kept.
        co_await remote->fetchShift(*id);
        co_return Unit{};
    });
}

QCoro::Task<Result<std::optional<qint64>>> ShiftRepositoryImpl::findOpenShift(qint64 tpvId)
{
    return guardedAsync<std::optional<qint64>>(
        CatchPattern::S, [remote = m_remote, local = m_local, tpvId]() -> QCoro::Task<std::optional<qint64>> {
            const std::optional<qint64> id = co_await remote->fetchOpenShiftId(tpvId);
            // Finding none leaves the stored shift id as it is, rather than setting it to 0.
            if (id)
                co_await local->setCurrentShiftId(*id);
            co_return id;
        });
}

// A failed close throws at the send, so nothing local is cleared. Once closed, a failed read-back
// is only logged: the call still clears the store and succeeds with no shift.
QCoro::Task<Result<std::optional<Shift>>> ShiftRepositoryImpl::closeShift(ShiftClose close)
{
    UnsureWrites::Write<qint64> write{
        QStringLiteral("POST /shifts/end/%1").arg(close.shiftId),
        [remote = m_remote, close] { return remote->endShiftRequest(close); },
        [remote = m_remote, shiftId = close.shiftId]() -> QCoro::Task<std::optional<qint64>> {
            const Shift shift = co_await remote->fetchShift(shiftId);
            co_return shift.status == QStringLiteral("CLOSED") ? std::optional<qint64>(shiftId) : std::nullopt;
        }};
    return guardedAsync<std::optional<Shift>>(
        CatchPattern::S, [unsure = m_unsure, remote = m_remote, local = m_local,
                          write = std::move(write)]() mutable -> QCoro::Task<std::optional<Shift>> {
            const qint64 id = co_await unsure.send(write);
            std::optional<Shift> closed;
            try {
                closed = co_await remote->fetchShift(id);
            } catch (const std::exception& e) {
                qWarning() << "El turno se cerró pero no se pudo leer de nuevo:" << e.what();
            }
            // Runs outside the catch, so the terminal lets go of the closed shift whether or not
            // it could be read back.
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
    // The back office holds the flow when its list has one of this kind that
    // the terminal has not stored: only this terminal adds to its shift.
    auto findOut = [remote = m_remote, local = m_local, comments, shiftId, type,
                    amount]() -> QCoro::Task<std::optional<CashFlow>> {
        const QList<CashFlow> known = co_await local->readCashFlows();
        const QList<CashFlow> listed = co_await remote->fetchShiftCashFlows(shiftId);
        for (const CashFlow& flow : listed) {
            // With ids 1 and 2 stored and 1, 2 and 3 listed, only 3 is compared further. Without
            // this check an older flow with the same amount and comments would pass for the new
            // one.
            const bool isKnown = std::any_of(known.begin(), known.end(),
                                             [&](const CashFlow& k) { return k.id == flow.id; });
            // Amounts are compared in cents, so tiny differences between doubles do not hide a
            // match.
            if (!isKnown && !flow.disabled && flow.type == type && flow.comments == comments
                && money::toCents(flow.amount) == money::toCents(amount))
                co_return flow;
        }
        co_return std::nullopt;
    };
    // The key holds all that defines the flow, so another amount or comment makes a different
    // write. The comment is filled in last, since a percent marker typed in it would otherwise be
    // replaced by a later arg.
    UnsureWrites::Write<CashFlow> write{
        QStringLiteral("POST /cashFlows %1 %2 %3 %4").arg(shiftId).arg(int(type)).arg(money::toCents(amount)).arg(comments),
        [remote = m_remote, comments, shiftId, type, amount] {
            return remote->createCashFlowRequest(comments, shiftId, type, amount);
        },
        std::move(findOut)};
    return guardedAsync<CashFlow>(CatchPattern::S, [unsure = m_unsure, local = m_local,
                                                    write = std::move(write)]() mutable -> QCoro::Task<CashFlow> {
        CashFlow created = co_await unsure.send(write);
        // Storing the flow also makes it known to the lookup, so a later creation with the same
        // contents is not matched to this one.
        co_await local->appendCashFlow(created);
        co_return created;
    });
}

QCoro::Task<Result<CashFlow>> ShiftRepositoryImpl::deleteCashFlow(qint64 id)
{
    auto findOut = [remote = m_remote, local = m_local, id]() -> QCoro::Task<std::optional<CashFlow>> {
        const QList<CashFlow> known = co_await local->readCashFlows();
        const auto stored = std::find_if(known.begin(), known.end(), [&](const CashFlow& k) { return k.id == id; });
        // The stored entry is needed for its shift, by which the back office's list is requested.
        if (stored == known.end())
            throw CacheException(QStringLiteral("Flujo de caja desconocido"));
        qint64 shiftId = stored->shiftId;
        // An entry stored without a shift is taken to belong to the saved one: with shiftId 0 and
        // saved shift 31, the list of 31 is fetched.
        if (shiftId == 0)
            shiftId = (co_await local->readShift()).value_or(Shift{}).id;
        const QList<CashFlow> listed = co_await remote->fetchShiftCashFlows(shiftId);
        for (const CashFlow& flow : listed) {
            // Listed and disabled means the deletion went through; listed and still enabled means
            // it did not. A flow missing from the list proves neither, so the lookup throws below.
            if (flow.id == id)
                co_return flow.disabled ? std::optional<CashFlow>(flow) : std::nullopt;
        }
        throw ServerException(QStringLiteral("Flujo de caja no encontrado"));
    };
    UnsureWrites::Write<CashFlow> write{QStringLiteral("DELETE /cashFlows/%1").arg(id),
                                        [remote = m_remote, id] { return remote->deleteCashFlowRequest(id); },
                                        std::move(findOut)};
    return guardedAsync<CashFlow>(CatchPattern::S, [unsure = m_unsure, local = m_local,
                                                    write = std::move(write)]() mutable -> QCoro::Task<CashFlow> {
        CashFlow deleted = co_await unsure.send(write);
        co_await local->markCashFlowDisabled(deleted);
        co_return deleted;
    });
}

// Hands the stream a reader, not a list, so each call of it reads the store anew. The reader holds
// its own copy of the pointer to the local source and does not need the repository.
Result<std::shared_ptr<CashFlowStream>> ShiftRepositoryImpl::getCashFlowStream()
{
    return guarded(CatchPattern::AP, [local = m_local] {
        return std::make_shared<CashFlowStream>([local]() { return local->readCashFlows(); });
    });
}

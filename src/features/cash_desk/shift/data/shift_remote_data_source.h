#pragma once

#include "features/cash_desk/shift/domain/shift_close.h"
#include "model/cash/cash_flow.h"
#include "model/cash/shift.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The back office's shifts and cash flows. A status of 400 or above throws
// ServerException carrying the body's text as it came.
class ShiftRemoteDataSource {
public:
    virtual ~ShiftRemoteDataSource() = default;

    virtual QCoro::Task<Shift> fetchShift(qint64 shiftId) = 0;
    virtual QCoro::Task<QList<CashFlow>> fetchShiftCashFlows(qint64 shiftId) = 0;
    // The terminal's closed shifts, in the order received.
    virtual QCoro::Task<QList<Shift>> fetchShiftsByTpv(qint64 tpvId) = 0;
    // The id of the terminal's open shift; none when it has none.
    virtual QCoro::Task<std::optional<qint64>> fetchOpenShiftId(qint64 tpvId) = 0;
    // Both return the id the back office answers with; the caller reads the
    // shift back, so that a failed read-back never hides a confirmed change.
    virtual QCoro::Task<qint64> createShiftRequest(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                   double startAmount) = 0;
    virtual QCoro::Task<qint64> endShiftRequest(ShiftClose close) = 0;

    virtual QCoro::Task<CashFlow> createCashFlowRequest(QString comments, qint64 shiftId, CashFlowType type,
                                                        double amount) = 0;
    virtual QCoro::Task<CashFlow> deleteCashFlowRequest(qint64 id) = 0;
};

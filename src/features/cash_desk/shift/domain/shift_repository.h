#pragma once

#include "core/result/result.h"
#include "features/cash_desk/shift/domain/cash_flow_stream.h"
#include "features/cash_desk/shift/domain/shift_close.h"
#include "model/cash/cash_flow.h"
#include "model/cash/payment.h"
#include "model/cash/shift.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

class ShiftRepository {
public:
    virtual ~ShiftRepository() = default;

    // Downloads the shift, stores it under "shift" and gives it as read back.
    virtual QCoro::Task<Result<Shift>> getShift(qint64 shiftId) = 0;
    // Downloads a shift without storing anything: the stored keys belong to
    // the current shift.
    virtual QCoro::Task<Result<Shift>> getClosedShift(qint64 shiftId) = 0;
    virtual QCoro::Task<Result<QList<Payment>>> getBillPayments() = 0;
    // Downloads the shift's cash flows into "cashFlows".
    virtual QCoro::Task<Result<Unit>> syncShiftCashFlows(qint64 shiftId) = 0;
    // Opens a shift and makes it the terminal's current one. The terminal's
    // shifts are read first: a shift the back office holds open already is
    // made the current one instead, and nothing is sent.
    virtual QCoro::Task<Result<Unit>> openShift(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                double startAmount) = 0;
    // The terminal's shift the back office holds open, made the terminal's
    // current one; none when it holds none.
    virtual QCoro::Task<Result<std::optional<qint64>>> findOpenShift(qint64 tpvId) = 0;
    // Closes the shift, then deletes the kept payments and the stored shift
    // and sets the current shift id to 0. The value is the closed shift as
    // read back; none when the back office confirmed the close but the
    // read-back failed (the close stands and is not to be sent again).
    virtual QCoro::Task<Result<std::optional<Shift>>> closeShift(ShiftClose close) = 0;
    virtual QCoro::Task<Result<QList<Shift>>> getClosedShifts(qint64 tpvId) = 0;

    // A created or deleted cash flow is written into "cashFlows" too.
    virtual QCoro::Task<Result<CashFlow>> createCashFlow(QString comments, qint64 shiftId, CashFlowType type,
                                                         double amount) = 0;
    virtual QCoro::Task<Result<CashFlow>> deleteCashFlow(qint64 id) = 0;
    // A new stream of the stored cash flows, not yet listened to.
    virtual Result<std::shared_ptr<CashFlowStream>> getCashFlowStream() = 0;
};

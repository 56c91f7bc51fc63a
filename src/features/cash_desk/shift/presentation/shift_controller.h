#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/cash_flows/domain/usecases/watch_cash_flows.h"
#include "features/cash_desk/shift/domain/usecases/find_open_shift.h"
#include "features/cash_desk/shift/domain/usecases/get_bill_payments.h"
#include "features/cash_desk/shift/domain/usecases/get_closed_shift.h"
#include "features/cash_desk/shift/domain/usecases/get_shift.h"
#include "features/cash_desk/shift/domain/usecases/open_shift.h"
#include "features/cash_desk/shift/domain/usecases/sync_shift_cash_flows.h"
#include "features/cash_desk/shift/presentation/shift_state.h"

#include <QCoro/QCoroTask>

#include <memory>

// The shift page's state: loads the current shift, follows its stored cash
// flows and opens a shift. The closed-shift page uses one for a closed shift.
class ShiftController : public Controller<ShiftState> {
    Q_OBJECT
public:
    ShiftController(GetShift getShift, GetBillPayments getBillPayments, SyncShiftCashFlows syncShiftCashFlows,
                    WatchCashFlows watchCashFlows, OpenShift openShift, GetClosedShift getClosedShift,
                    FindOpenShift findOpenShift, QObject* parent = nullptr);
    ~ShiftController() override;

    // The current shift: stored with its cash flows, which are then followed.
    QCoro::Task<void> loadShift(qint64 shiftId);
    // A closed shift as the back office has it now; nothing is stored.
    QCoro::Task<void> loadClosedShift(qint64 shiftId);
    void watchShiftCashFlows(bool showLoading = false);
    void resetOpenShiftAmount();
    void setOpenShiftAmount(const QString& text);
    QCoro::Task<void> submitOpenShift(qint64 employeeId, qint64 restaurantId, qint64 tpvId);
    // The terminal has no current shift here; the back office may hold one
    // open all the same (opened from the sale screen, its answer lost). Found,
    // it is made the current one and the open ends as if it had been sent
    // (openStatus success); otherwise the open form stays.
    QCoro::Task<void> findOpenShift(qint64 tpvId);
    // Stops following the cash flows; nothing is published afterwards.
    void close();

    // The opening amount typed, read strictly: empty is 0, a number below 0
    // or a text that is not a number is none.
    static std::optional<double> openingAmount(const QString& text);

private:
    void cancelSubscription();

    GetShift m_getShift;
    GetBillPayments m_getBillPayments;
    SyncShiftCashFlows m_syncShiftCashFlows;
    WatchCashFlows m_watchCashFlows;
    OpenShift m_openShift;
    GetClosedShift m_getClosedShift;
    FindOpenShift m_findOpenShift;
    std::shared_ptr<CashFlowStream> m_subscription;
};

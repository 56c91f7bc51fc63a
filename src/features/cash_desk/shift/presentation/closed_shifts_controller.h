/*
 * Declares the controller that fetches the closed shifts of one terminal and gives their list rows
 * a title and a subtitle; views follow its state and start a load with loadClosedShifts().
 */
#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/shift/domain/usecases/get_closed_shifts.h"
#include "features/cash_desk/shift/presentation/closed_shifts_state.h"

#include <QCoro/QCoroTask>

class ClosedShiftsController : public Controller<ClosedShiftsState> {
    Q_OBJECT
public:
    explicit ClosedShiftsController(GetClosedShifts getClosedShifts, QObject* parent = nullptr);

    QCoro::Task<void> loadClosedShifts(qint64 tpvId);

    // The title and subtitle of a closed shift's row.
    static QString rowTitle(const Shift& shift);
    static QString rowSubtitle(const Shift& shift);

private:
    GetClosedShifts m_getClosedShifts;
};

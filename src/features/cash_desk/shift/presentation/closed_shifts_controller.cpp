/*
 * Loads a terminal's closed shifts into the state, sorted by start time, and words the two text
 * lines of a row. A load publishes the loading state, waits for the use case, then publishes
 * either the sorted list or the failure's message. The row texts are static and depend on the
 * shift alone.
 */
#include "features/cash_desk/shift/presentation/closed_shifts_controller.h"

#include "core/formats/date_format.h"

#include <QPointer>

#include <algorithm>

ClosedShiftsController::ClosedShiftsController(GetClosedShifts getClosedShifts, QObject* parent)
    : Controller<ClosedShiftsState>({}, parent), m_getClosedShifts(std::move(getClosedShifts))
{
}

QCoro::Task<void> ClosedShiftsController::loadClosedShifts(qint64 tpvId)
{
    // The controller may be destroyed while the request is pending; the guard is checked after the
    // wait, before any member is touched.
    QPointer<ClosedShiftsController> self(this);
    ClosedShiftsState loading = state();
    loading.status = BlocDataStatus::loading;
    emitState(std::move(loading));
    QCoro::Task<Result<QList<Shift>>> getting = m_getClosedShifts(tpvId);
    const Result<QList<Shift>> shifts = co_await std::move(getting);
    if (!self)
        co_return;
    // Taken afresh after the wait. On failure the shifts loaded before stay in the state.
    ClosedShiftsState next = state();
    if (shifts.isFailure()) {
        next.status = BlocDataStatus::failure;
        next.message = shifts.failure().message();
    } else {
        next.shifts = shifts.value();
        // Latest start first; a shift without a start time goes last.
        std::stable_sort(next.shifts.begin(), next.shifts.end(), [](const Shift& a, const Shift& b) {
            if (!a.startTime || !b.startTime)
                return a.startTime.has_value() && !b.startTime.has_value();
            return *a.startTime > *b.startTime;
        });
        next.status = BlocDataStatus::success;
    }
    emitState(std::move(next));
}

QString ClosedShiftsController::rowTitle(const Shift& shift)
{
    if (!shift.startTime)
        return QString();
    QString title = formatDateWithPattern(*shift.startTime, u"MMM dd");
    if (shift.endTime && shift.endTime->date().day() != shift.startTime->date().day())
        title += QStringLiteral(" - ") + formatDateWithPattern(*shift.endTime, u"MMM dd");
    return title;
}

QString ClosedShiftsController::rowSubtitle(const Shift& shift)
{
    const auto hour = [](const std::optional<QDateTime>& at) {
        return at ? formatDateWithPattern(*at, u"HH:mm a").toLower() : QStringLiteral("--:--");
    };
    return hour(shift.startTime) + QStringLiteral(" - ") + hour(shift.endTime);
}

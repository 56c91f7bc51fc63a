/*
 * Holds the state of the cash desk's shift: the shift on show, its cash flows, and the opening of
 * a new one. Two statuses run side by side: status for what is being loaded, openStatus for the
 * open or the search for an open shift. loadShift() ends by subscribing to a cash flow stream that
 * keeps updating the state, whereas loadClosedShift() takes the flows that come with the shift.
 * After each wait the coroutines check that the controller still exists before touching it.
 */
#include "features/cash_desk/shift/presentation/shift_controller.h"

#include "core/forms/amount_text.h"

#include <QPointer>

namespace {

// A pristine input keeps its message back. Blank text is treated as pristine even when typed, in
// line with openingAmount(), which reads it as 0.
SimpleNumberInput amountInput(const QString& text, bool pristine)
{
    // An empty field means an opening fund of 0: nothing to say under it.
    return SimpleNumberInput::amount(text, pristine || text.trimmed().isEmpty(), 1, 0);
}

} // namespace

ShiftController::ShiftController(GetShift getShift, GetBillPayments getBillPayments,
                                 SyncShiftCashFlows syncShiftCashFlows, WatchCashFlows watchCashFlows,
                                 OpenShift openShift, GetClosedShift getClosedShift, FindOpenShift findOpenShift,
                                 QObject* parent)
    : Controller<ShiftState>({}, parent)
    , m_getShift(std::move(getShift))
    , m_getBillPayments(std::move(getBillPayments))
    , m_syncShiftCashFlows(std::move(syncShiftCashFlows))
    , m_watchCashFlows(std::move(watchCashFlows))
    , m_openShift(std::move(openShift))
    , m_getClosedShift(std::move(getClosedShift))
    , m_findOpenShift(std::move(findOpenShift))
{
}

ShiftController::~ShiftController()
{
    cancelSubscription();
}

QCoro::Task<void> ShiftController::loadShift(qint64 shiftId)
{
    QPointer<ShiftController> self(this);
    // Id 0 stands for no shift: the state becomes a blank shift with success, without any request.
    // The subscription is dropped first, so flows of the previous shift cannot fill the blank one.
    if (shiftId == 0) {
        cancelSubscription();
        change([](ShiftState& s) {
            s.shift = Shift::blank();
            s.cashFlows.clear();
            s.requestedShiftId = 0;
            s.status = BlocDataStatus::success;
        });
        co_return;
    }
    change([shiftId](ShiftState& s) {
        s.status = BlocDataStatus::loading;
        s.requestedShiftId = shiftId;
    });
    // Captures this, so it may be called only after the self check that follows each wait.
    const auto fail = [this](const Failure& failure) {
        change([&](ShiftState& s) {
            s.status = BlocDataStatus::failure;
            s.message = failure.message();
        });
    };

    QCoro::Task<Result<Shift>> getting = m_getShift(shiftId);
    const Result<Shift> shift = co_await std::move(getting);
    if (!self)
        co_return;
    if (shift.isFailure()) {
        fail(shift.failure());
        co_return;
    }
    // The payments are not put in the state here; reading them decides only whether the load goes
    // on. The first of the three steps to fail ends the load, and the state keeps the shift it
    // had.
    QCoro::Task<Result<QList<Payment>>> reading = m_getBillPayments();
    const Result<QList<Payment>> payments = co_await std::move(reading);
    if (!self)
        co_return;
    if (payments.isFailure()) {
        fail(payments.failure());
        co_return;
    }
    QCoro::Task<Result<Unit>> syncing = m_syncShiftCashFlows(shiftId);
    const Result<Unit> synced = co_await std::move(syncing);
    if (!self)
        co_return;
    if (synced.isFailure()) {
        fail(synced.failure());
        co_return;
    }
    change([&](ShiftState& s) { s.shift = shift.value(); });
    // The status is still loading at this point. It turns to success with the stream's first
    // delivery, so the shift and its flows are ready together.
    watchShiftCashFlows(false);
}

QCoro::Task<void> ShiftController::loadClosedShift(qint64 shiftId)
{
    QPointer<ShiftController> self(this);
    change([shiftId](ShiftState& s) {
        s.status = BlocDataStatus::loading;
        s.requestedShiftId = shiftId;
    });
    QCoro::Task<Result<Shift>> getting = m_getClosedShift(shiftId);
    const Result<Shift> shift = co_await std::move(getting);
    if (!self)
        co_return;
    change([&](ShiftState& s) {
        if (shift.isFailure()) {
            s.status = BlocDataStatus::failure;
            s.message = shift.failure().message();
            return;
        }
        s.shift = shift.value();
        // The flows are copied out of the shift, so views read s.cashFlows in the same way for a
        // closed shift as for an open one.
        s.cashFlows = shift.value().cashFlows;
        s.status = BlocDataStatus::success;
    });
}

void ShiftController::watchShiftCashFlows(bool showLoading)
{
    if (showLoading)
        change([](ShiftState& s) { s.status = BlocDataStatus::loading; });
    // The old subscription goes before the new one is asked for, so two streams do not write to
    // the state at once. If the new one fails, none is left.
    cancelSubscription();
    Result<std::shared_ptr<CashFlowStream>> stream = m_watchCashFlows();
    if (stream.isFailure()) {
        change([&](ShiftState& s) {
            s.status = BlocDataStatus::failure;
            s.message = stream.failure().message();
        });
        return;
    }
    m_subscription = stream.value();
    // Connected before listen(), so that a delivery made during that call is not missed.
    connect(m_subscription.get(), &CashFlowStream::delivered, this, [this](const QList<CashFlow>& cashFlows) {
        change([&](ShiftState& s) {
            s.cashFlows = cashFlows;
            s.status = BlocDataStatus::success;
        });
    });
    m_subscription->listen();
}

void ShiftController::resetOpenShiftAmount()
{
    // Two separate changes on purpose: OpenShiftForm drops its field on the first and builds a new
    // one with "0.00" on the second. Joined into one, hideAmountField would end as false and the
    // old field would stay.
    change([](ShiftState& s) { s.hideAmountField = true; });
    change([](ShiftState& s) {
        s.hideAmountField = false;
        s.amount = amountInput(QStringLiteral("0.00"), true);
    });
}

void ShiftController::setOpenShiftAmount(const QString& text)
{
    // The amount an open under way sends holds still until it ends.
    if (state().openStatus == SendFormStatus::submitting)
        return;
    change([&](ShiftState& s) {
        s.amount = amountInput(text, false);
        // Typing also clears the outcome of the last attempt, be it a failure or a success.
        s.openStatus = SendFormStatus::invalid;
    });
}

// Blank text gives 0, while text that cannot be read and negative amounts such as -5 give nullopt.
// An amount of 0 is accepted.
std::optional<double> ShiftController::openingAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<double> amount = amount_text::read(text);
    if (!amount || *amount < 0)
        return std::nullopt;
    return amount;
}

QCoro::Task<void> ShiftController::submitOpenShift(qint64 employeeId, qint64 restaurantId, qint64 tpvId)
{
    QPointer<ShiftController> self(this);
    // A second tap during an open, or one during findOpenShift(), which uses the same status, is
    // ignored.
    if (state().openStatus == SendFormStatus::submitting)
        co_return;
    const std::optional<double> startAmount = openingAmount(state().amount.value());
    if (!startAmount) {
        // Refused before anything is sent; the field says why.
        change([](ShiftState& s) {
            // Rebuilt as no longer pristine so that its message is shown. The message below is
            // taken from this new input, so the order matters.
            s.amount = amountInput(s.amount.value(), false);
            s.openStatus = SendFormStatus::failure;
            s.message = s.amount.shownMessage().value_or(QString());
        });
        co_return;
    }
    change([](ShiftState& s) { s.openStatus = SendFormStatus::submitting; });
    QCoro::Task<Result<Unit>> opening = m_openShift(employeeId, restaurantId, tpvId, *startAmount);
    const Result<Unit> opened = co_await std::move(opening);
    if (!self)
        co_return;
    change([&](ShiftState& s) {
        if (opened.isFailure()) {
            s.openStatus = SendFormStatus::failure;
            s.message = opened.failure().message();
            return;
        }
        // Only a successful open resets the amount; after a failure the typed amount stays for
        // another try. The new shift is not loaded here.
        s.amount = amountInput(QStringLiteral("0.00"), true);
        s.openStatus = SendFormStatus::success;
    });
}

QCoro::Task<void> ShiftController::findOpenShift(qint64 tpvId)
{
    QPointer<ShiftController> self(this);
    if (state().openStatus == SendFormStatus::submitting)
        co_return;
    // Marking the open as submitting during the search blocks both submitOpenShift() and changes
    // to the amount until the answer is known.
    change([](ShiftState& s) {
        s.status = BlocDataStatus::loading;
        s.openStatus = SendFormStatus::submitting;
    });
    QCoro::Task<Result<std::optional<qint64>>> finding = m_findOpenShift(tpvId);
    const Result<std::optional<qint64>> found = co_await std::move(finding);
    if (!self)
        co_return;
    change([&](ShiftState& s) {
        // Unread, the form is offered: an open reads the back office again
        // before it sends anything.
        if (found.isFailure() || !found.value()) {
            s.status = BlocDataStatus::success;
            s.openStatus = SendFormStatus::invalid;
            return;
        }
        // A shift found counts as a successful open, though nothing was sent. The status stays
        // loading, because only the id is known and the shift still has to be read with
        // loadShift().
        s.requestedShiftId = *found.value();
        s.openStatus = SendFormStatus::success;
    });
}

void ShiftController::close()
{
    // Cancelled before the base class closes, so no delivery reaches a closed controller.
    cancelSubscription();
    ControllerBase::close();
}

void ShiftController::cancelSubscription()
{
    // Makes repeated calls harmless, such as close() followed by the destructor.
    if (!m_subscription)
        return;
    m_subscription->cancel();
    // The stream is shared and may outlive this pointer, so its signals are cut as well as
    // cancelled. Both need the pointer, hence the reset comes last.
    disconnect(m_subscription.get(), nullptr, this, nullptr);
    m_subscription.reset();
}

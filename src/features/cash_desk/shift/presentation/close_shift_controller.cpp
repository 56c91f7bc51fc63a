/*
 * Holds the form for closing a shift and sends it once. Typed texts are checked and become either
 * an amount or a field error in the state; submitCloseShift refuses to send while an error
 * remains, otherwise builds a ShiftClose from the state and awaits the use case. The status drives
 * the order: submitting and success lock the text fields and block another send, while failure
 * allows a new attempt.
 */
#include "features/cash_desk/shift/presentation/close_shift_controller.h"

#include "core/forms/amount_text.h"
#include "core/forms/simple_number_input.h"
#include "core/money/cents.h"

#include <QPointer>

CloseShiftController::CloseShiftController(CloseShift closeShift, QObject* parent)
    : Controller<CloseShiftState>({}, parent), m_closeShift(std::move(closeShift))
{
}

// Gives every method an entry of 0, so that a method the employee never touches is still posted.
void CloseShiftController::initCloseShift(const QList<PaymentMethod>& paymentMethods)
{
    for (const PaymentMethod& method : paymentMethods)
        setClosingAmount(method, 0);
    change([](CloseShiftState& s) {
        s.printReport = true;
        s.status = SendFormStatus::invalid;
    });
}

void CloseShiftController::setClosingAmount(const PaymentMethod& method, double amount)
{
    change([&](CloseShiftState& s) {
        // Replaces the amount of an equal method or appends a new entry, so the list keeps the
        // order in which methods first came; the posted amounts follow it.
        auto it = std::find_if(s.amounts.begin(), s.amounts.end(), [&](const auto& e) { return e.first == method; });
        if (it != s.amounts.end())
            it->second = amount;
        else
            s.amounts.append({method, amount});
        s.status = SendFormStatus::invalid;
    });
}

void CloseShiftController::setFinalCash(double amount)
{
    change([&](CloseShiftState& s) {
        s.finalCash = amount;
        s.status = SendFormStatus::invalid;
    });
}

std::variant<double, QString> CloseShiftController::countedAmount(const QString& text)
{
    // An empty field counts as 0 rather than as an error.
    if (text.trimmed().isEmpty())
        return 0.0;
    const SimpleNumberInput input = SimpleNumberInput::amount(text, false, 1, 0);
    if (const auto error = input.error())
        return input.message(*error);
    // Read only after the input reported no error, as the result is dereferenced without a check.
    return *amount_text::read(text);
}

void CloseShiftController::setFieldText(const QString& field, const QString& text,
                                        const std::function<void(CloseShiftState&, double)>& set)
{
    // What a close under way (or done) carries holds still.
    if (isSent())
        return;
    const std::variant<double, QString> amount = countedAmount(text);
    change([&](CloseShiftState& s) {
        // A refused text leaves the last accepted amount in place: after 50, a refused entry keeps
        // 50 in the state, but its error stops the submit until the field is corrected.
        if (const QString* refusal = std::get_if<QString>(&amount)) {
            s.fieldErrors.insert(field, *refusal);
        } else {
            s.fieldErrors.remove(field);
            set(s, std::get<double>(amount));
        }
        s.status = SendFormStatus::invalid;
    });
}

void CloseShiftController::setClosingAmountText(const PaymentMethod& method, const QString& text)
{
    // The error is filed under the method's name, while the amount is matched on the whole method.
    setFieldText(method.name, text, [&](CloseShiftState& s, double value) {
        auto it = std::find_if(s.amounts.begin(), s.amounts.end(), [&](const auto& e) { return e.first == method; });
        if (it != s.amounts.end())
            it->second = value;
        else
            s.amounts.append({method, value});
    });
}

void CloseShiftController::setFinalCashText(const QString& text)
{
    setFieldText(CloseShiftState::kFinalCashField, text, [](CloseShiftState& s, double value) { s.finalCash = value; });
}

void CloseShiftController::togglePrintReport()
{
    if (isSent())
        return;
    change([](CloseShiftState& s) { s.printReport = !s.printReport; });
}

bool CloseShiftController::isSent() const
{
    // Failure is not counted, so the employee can edit and send again.
    return state().status == SendFormStatus::submitting || state().status == SendFormStatus::success;
}

QCoro::Task<void> CloseShiftController::submitCloseShift(qint64 employeeId, qint64 shiftId, double cardAmount,
                                                         double cashAmount)
{
    QPointer<CloseShiftController> self(this);
    // One close at a time, and none after the back office confirmed one.
    if (state().status == SendFormStatus::submitting || state().status == SendFormStatus::success)
        co_return;
    if (!state().fieldErrors.isEmpty()) {
        change([](CloseShiftState& s) { s.status = SendFormStatus::invalid; });
        co_return;
    }
    // A new attempt: what the last one said no longer holds.
    change([](CloseShiftState& s) {
        // Set before the first suspension, so a second call made while this one waits returns at
        // the check above.
        s.status = SendFormStatus::submitting;
        s.message.clear();
    });
    ShiftClose close{.employeeId = employeeId,
                     .shiftId = shiftId,
                     .cardAmount = cardAmount,
                     .cashAmount = cashAmount,
                     .endAmount = state().finalCash};
    for (const auto& [method, amount] : state().amounts)
        close.amounts.append(ShiftClosingAmount{amount, method.name});
    QCoro::Task<Result<std::optional<Shift>>> closing = m_closeShift(std::move(close));
    const Result<std::optional<Shift>> closed = co_await std::move(closing);
    // The controller may be destroyed while the close is awaited; its state must not be touched
    // then.
    if (!self)
        co_return;
    change([&](CloseShiftState& s) {
        if (closed.isFailure()) {
            s.status = SendFormStatus::failure;
            s.message = closed.failure().message();
            return;
        }
        // A close confirmed without a read-back is still a success: a blank shift stands in and
        // the message says so. Treating it as a failure would let the same close be sent twice.
        s.closedShift = closed.value().value_or(Shift::blank());
        s.message = closed.value() ? QString() : kReadBackFailedText;
        s.status = SendFormStatus::success;
    });
}

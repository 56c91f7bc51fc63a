/*
 * Keeps the form of one payment row and moves it through the steps of a charge. The constructor
 * fills in a starting method and the row's amount as cash; selectPaymentMethod() and
 * setReceivedText() change one input and put the status back to invalid. validatePaymentRow()
 * rebuilds the inputs and, when they pass, emits the validate status, which the row view answers
 * by calling submitPaymentRow(). That coroutine emits submitting, waits kChargeDelay and emits
 * success.
 */
#include "features/cash_desk/payment/presentation/payment_input_controller.h"

#include "core/clock/clock_delay.h"
#include "core/forms/amount_text.h"
#include "core/formats/money_format.h"
#include "features/cash_desk/payment/domain/quick_cash_amounts.h"

#include <QPointer>

bool PaymentInputState::isCash() const
{
    return PaymentMethod::isCashName(methodInput.value().name);
}

namespace {

// Matches by name, since the row stores its method as a name. An empty list gives the blank method
// instead of reading a first element that isn't there.
PaymentMethod startingMethod(const Payment& row, const QList<PaymentMethod>& methods)
{
    for (const PaymentMethod& method : methods) {
        if (method.name == row.paymentMethod)
            return method;
    }
    return methods.isEmpty() ? PaymentMethod::blank() : methods.first();
}

} // namespace

PaymentInputController::PaymentInputController(const Payment& row, const QList<PaymentMethod>& methods,
                                               QObject* parent)
    : Controller<PaymentInputState>(
          PaymentInputState{.methodInput = PaymentMethodInput(startingMethod(row, methods), false),
                            .cashInput = SimpleNumberInput::amount(shortestDecimalText(row.amount), false, 3, 0),
                            .quickAmounts = quickCashAmounts(row.amount)},
          parent)
{
}

// Takes the cash input as an argument because the caller checks it before emitting it, while the
// method is still read from the current state. The cash counts when that method is cash; otherwise
// a bad cash text doesn't block the form.
bool PaymentInputController::methodAndCashValid(const SimpleNumberInput& cash) const
{
    const PaymentInputState& s = state();
    return s.methodInput.isValid() && (!s.isCash() || cash.isValid());
}

void PaymentInputController::selectPaymentMethod(const PaymentMethod& method)
{
    PaymentInputState next = state();
    next.methodInput = PaymentMethodInput(method, false);
    next.status = SendFormStatus::invalid;
    // Checked on the copy: state() still holds the previous method here, so methodAndCashValid()
    // would judge the cash by the wrong one.
    next.isValid = next.methodInput.isValid() && (!next.isCash() || next.cashInput.isValid());
    emitState(next);
}

void PaymentInputController::setReceivedText(const QString& text, double rowAmount)
{
    PaymentInputState next = state();
    next.cashInput = SimpleNumberInput::amount(text, false, 1, rowAmount);
    next.status = SendFormStatus::invalid;
    next.isValid = methodAndCashValid(next.cashInput);
    emitState(next);
}

bool PaymentInputController::validatePaymentRow(double amount)
{
    PaymentInputState next = state();
    // An empty cash field stands for the exact amount: charging 150.5 with nothing typed puts that
    // amount's text in the form. A typed text is kept and checked again with the amount of this
    // charge.
    if (next.cashInput.value().isEmpty())
        next.cashInput = SimpleNumberInput::amount(shortestDecimalText(amount), false, 3, 0);
    else
        next.cashInput = SimpleNumberInput::amount(next.cashInput.value(), false, 1, amount);
    if (next.emailInput.value().isEmpty())
        next.emailInput = EmailInput();
    const bool cashChecked = next.isCash() && !next.cashInput.value().isEmpty();
    // An empty email passes, and so does any cash text while the method isn't cash.
    next.isValid = next.methodInput.isValid() && (!cashChecked || next.cashInput.isValid())
                   && (next.emailInput.value().isEmpty() || next.emailInput.isValid());
    next.status = SendFormStatus::validating;
    emitState(next);
    // A listener may start the submission while this is being emitted, so the result is returned
    // from the local copy and not from the state, which may have moved on.
    if (next.isValid) {
        next.status = SendFormStatus::validate;
        emitState(next);
    }
    return next.isValid;
}

QCoro::Task<void> PaymentInputController::submitPaymentRow()
{
    QPointer<PaymentInputController> self(this);
    PaymentInputState submitting = state();
    submitting.status = SendFormStatus::submitting;
    emitState(submitting);
    co_await clockDelay(kChargeDelay);
    // The row can be deleted during the wait, and the coroutine must not touch its members after
    // that.
    if (!self)
        co_return;
    // Read again after the wait, so that the success status is put on the form as it is now and
    // not on the copy from before.
    PaymentInputState done = state();
    done.status = SendFormStatus::success;
    emitState(done);
}

std::optional<double> PaymentInputController::cashNumber() const
{
    return amount_text::read(state().cashInput.value());
}

/*
 * Keeps the state of one open-shift form and sends the opening. Typing goes through
 * setOpenShiftFromSaleAmount; validateOpenShift ends with the status validate, on which a listener
 * may call submitOpenShiftFromSale. The status then becomes submitting and finally success or
 * failure.
 */
#include "features/sales/presentation/open_shift/open_shift_controller.h"

#include <QPointer>

OpenShiftController::OpenShiftController(std::shared_ptr<OpenShiftFromSale> openShift, QObject* parent)
    : Controller<OpenShiftState>(OpenShiftState{}, parent), m_openShift(std::move(openShift))
{
}

SimpleNumberInput OpenShiftController::amountInput(const QString& text)
{
    // An empty field means an opening fund of 0: nothing to say under it.
    return SimpleNumberInput::amount(text, text.trimmed().isEmpty(), OpenShiftState::kMinLength,
                                     OpenShiftState::kMinValue);
}

void OpenShiftController::setOpenShiftFromSaleAmount(const QString& text)
{
    // The amount an opening under way sends holds still.
    if (state().status == SendFormStatus::submitting)
        return;
    OpenShiftState next = state();
    next.amount = amountInput(text);
    // An edit withdraws the earlier verdict, so the form has to be validated again.
    next.status = SendFormStatus::invalid;
    emitState(next);
}

void OpenShiftController::validateOpenShift()
{
    if (state().status == SendFormStatus::submitting)
        return;
    OpenShiftState next = state();
    const QString text = next.amount.value();
    // Blank text becomes "0.0", three characters and so as long as kMinLength, where a plain "0"
    // would fall short.
    next.amount = amountInput(text.trimmed().isEmpty() ? QStringLiteral("0.0") : text);
    next.status = SendFormStatus::validating;
    emitState(next);
    next.status = SendFormStatus::validate;
    emitState(next);
}

QCoro::Task<void> OpenShiftController::submitOpenShiftFromSale(qint64 employeeId, qint64 restaurantId, qint64 tpvId)
{
    const std::optional<double> amount = state().startAmount();
    if (!amount || state().status == SendFormStatus::submitting)
        co_return;
    // The controller may be destroyed while the request runs. The guarded pointer detects that
    // before the state is touched, and the copied shared pointer keeps the use case alive until
    // the answer.
    QPointer<OpenShiftController> self(this);
    const auto openShift = m_openShift;
    OpenShiftState submitting = state();
    submitting.status = SendFormStatus::submitting;
    emitState(submitting);

    auto opening = (*openShift)(employeeId, restaurantId, tpvId, *amount);
    const Result<Unit> opened = co_await std::move(opening);
    if (!self)
        co_return;
    OpenShiftState next = state();
    opened.fold(
        [&](const Failure& failure) {
            next.status = SendFormStatus::failure;
            next.message = failure.message();
        },
        [&](const Unit&) { next.status = SendFormStatus::success; });
    emitState(next);
}

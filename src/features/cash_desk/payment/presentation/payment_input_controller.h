#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/payment/presentation/payment_input_state.h"
#include "model/cash/payment.h"
#include "model/catalog/payment_method.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

// Validates one payment row's method and cash, and marks the charge done a
// moment after it was accepted.
class PaymentInputController : public Controller<PaymentInputState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kChargeDelay{800};

    // Starts on the row's own method when the list holds it, else on the
    // list's first method; with the row's amount as the cash handed over.
    PaymentInputController(const Payment& row, const QList<PaymentMethod>& methods, QObject* parent = nullptr);

    void selectPaymentMethod(const PaymentMethod& method);
    void setReceivedText(const QString& text, double rowAmount);
    // Builds the inputs of a charge of the amount and checks them; true when
    // the charge may go on.
    bool validatePaymentRow(double amount);
    QCoro::Task<void> submitPaymentRow();

    // The cash handed over as typed; none while the field is empty or not a
    // number.
    std::optional<double> cashNumber() const;

private:
    bool methodAndCashValid(const SimpleNumberInput& cash) const;
};

#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/shift/domain/usecases/close_shift.h"
#include "features/cash_desk/shift/presentation/close_shift_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <variant>

// The close-shift sheet's state.
class CloseShiftController : public Controller<CloseShiftState> {
    Q_OBJECT
public:
    // Shown when the back office closed the shift but it could not be read
    // back: the close stands and is not offered again.
    static inline const QString kReadBackFailedText =
        QStringLiteral("El turno se cerró, pero no se pudo leer el cierre del servidor.");

    explicit CloseShiftController(CloseShift closeShift, QObject* parent = nullptr);

    void initCloseShift(const QList<PaymentMethod>& paymentMethods);
    void setClosingAmount(const PaymentMethod& method, double amount);
    void setFinalCash(double amount);
    // The texts of the sheet's fields, read strictly: an empty text is 0;
    // a text that is not a number, or is below 0, is refused with the
    // field's message and leaves the amount as it was.
    void setClosingAmountText(const PaymentMethod& method, const QString& text);
    void setFinalCashText(const QString& text);
    void togglePrintReport();
    QCoro::Task<void> submitCloseShift(qint64 employeeId, qint64 shiftId, double cardAmount, double cashAmount);

    // The counted amount's text read strictly; the refusal's message otherwise.
    static std::variant<double, QString> countedAmount(const QString& text);

private:
    bool isSent() const;
    void setFieldText(const QString& field, const QString& text, const std::function<void(CloseShiftState&, double)>& set);

    CloseShift m_closeShift;
};

#pragma once

#include "core/state/controller.h"
#include "features/sales/domain/usecases/open_shift_from_sale.h"
#include "features/sales/presentation/open_shift/open_shift_state.h"

// The sale screen's open-shift sheet: one controller per sheet.
class OpenShiftController : public Controller<OpenShiftState> {
    Q_OBJECT
public:
    explicit OpenShiftController(std::shared_ptr<OpenShiftFromSale> openShift, QObject* parent = nullptr);

    void setOpenShiftFromSaleAmount(const QString& text);
    // An empty text counts as 0.
    void validateOpenShift();
    // Sends nothing unless the amount may be sent (OpenShiftState::startAmount)
    // and no opening is already under way.
    QCoro::Task<void> submitOpenShiftFromSale(qint64 employeeId, qint64 restaurantId, qint64 tpvId);

private:
    static SimpleNumberInput amountInput(const QString& text);

    std::shared_ptr<OpenShiftFromSale> m_openShift;
};

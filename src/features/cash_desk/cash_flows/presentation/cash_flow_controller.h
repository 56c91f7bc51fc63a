#pragma once

#include "core/state/controller.h"
#include "features/cash_desk/cash_flows/domain/usecases/create_cash_flow.h"
#include "features/cash_desk/cash_flows/domain/usecases/delete_cash_flow.h"
#include "features/cash_desk/cash_flows/domain/usecases/watch_cash_flows.h"
#include "features/cash_desk/cash_flows/presentation/cash_flow_state.h"

#include <QCoro/QCoroTask>

#include <memory>

// The cash-flow page's state: records deposits and outflows, cancels them,
// and follows the stored list (it never edits the list itself).
class CashFlowController : public Controller<CashFlowState> {
    Q_OBJECT
public:
    static inline const QString kAmountAboveZeroText = QStringLiteral("Ingresa un valor mayor a 0");

    CashFlowController(CreateCashFlow createCashFlow, WatchCashFlows watchCashFlows, DeleteCashFlow deleteCashFlow,
                       QObject* parent = nullptr);
    ~CashFlowController() override;

    void loadCashFlows();
    void setCashFlowAmount(const QString& text);
    void setCashFlowComments(const QString& text);
    QCoro::Task<void> createDeposit(qint64 shiftId);
    QCoro::Task<void> createOutflow(qint64 shiftId);
    QCoro::Task<void> removeCashFlow(CashFlow cashFlow);
    // Stops the re-reading; nothing is published afterwards.
    void close();

private:
    QCoro::Task<void> create(qint64 shiftId, CashFlowType type);
    void cancelSubscription();

    CreateCashFlow m_createCashFlow;
    WatchCashFlows m_watchCashFlows;
    DeleteCashFlow m_deleteCashFlow;
    std::shared_ptr<CashFlowStream> m_subscription;
};

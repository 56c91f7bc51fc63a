#pragma once

#include "features/cash_desk/cash_flows/presentation/cash_flow_state.h"
#include "features/cash_desk/shift/presentation/shift_screen_hooks.h"

#include <QWidget>

#include <memory>
#include <optional>

class AcceptGate;
class CashFlowController;
class LabeledTextField;
class QLabel;
class QProgressBar;
class QPushButton;
class RequestHold;
class QVBoxLayout;
class ServiceRegistry;

// "Gestión de tesorería": records cash deposits and outflows of the
// current shift, lists them, cancels them, and hands the slip of each one
// created or cancelled to the program's printing controller. The form holds
// still while a creation runs, each tile while its cancellation runs, and the
// page stays until every one has ended, so that each slip is handed over.
class CashFlowPage : public QWidget {
    Q_OBJECT
public:
    CashFlowPage(ServiceRegistry& registry, ShiftScreenHooks hooks, QWidget* parent = nullptr);
    ~CashFlowPage() override;

    CashFlowController* controller() const { return m_controller.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void react(const std::optional<CashFlowState>& previous, const CashFlowState& state);
    void renderForm(const CashFlowState& state, bool rebuildFields);
    void renderList(const CashFlowState& state);
    void askToDelete(const CashFlow& cashFlow);
    qint64 currentShiftId() const;

    ShiftScreenHooks m_hooks;
    std::shared_ptr<CashFlowController> m_controller;
    std::shared_ptr<PrintRequests> m_printing;
    std::optional<CashFlowState> m_previous;
    QWidget* m_card = nullptr;
    QWidget* m_fields = nullptr;
    LabeledTextField* m_amount = nullptr;
    LabeledTextField* m_comments = nullptr;
    QProgressBar* m_formProgress = nullptr;
    QPushButton* m_deposit = nullptr;
    QPushButton* m_outflow = nullptr;
    QProgressBar* m_listProgress = nullptr;
    QWidget* m_listArea = nullptr;
    QWidget* m_listScroll = nullptr;
    QLabel* m_emptyList = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<CashFlow> m_shownFlows;
    std::optional<QList<qint64>> m_shownDeletingIds;
    RequestHold* m_formHold = nullptr;
    AcceptGate* m_gate = nullptr;
    RequestHold* m_pageHold = nullptr;
};

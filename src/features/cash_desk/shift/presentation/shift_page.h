#pragma once

#include "features/cash_desk/shift/presentation/shift_screen_hooks.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class CashClosingView;
class OpenShiftForm;
class QLabel;
class LoadStateView;
class QToolButton;
class ServiceRegistry;
class ShiftController;
enum class SendFormStatus;

// "Turno": the terminal's current shift. Without an open shift it offers
// to open one; with one it shows its cash closing, from which cash flows
// are managed and the shift is closed. Its app bar lists the closed shifts
// and prints the current report.
class ShiftPage : public QWidget {
    Q_OBJECT
public:
    ShiftPage(ServiceRegistry& registry, ShiftScreenHooks hooks, QWidget* parent = nullptr);
    ~ShiftPage() override;

    ShiftController* controller() const { return m_controller.get(); }

private:
    void render();
    void afterOpenSucceeded();
    void openHistory();
    void printReport();
    // Names the unclosed sales first, when there are any.
    QCoro::Task<void> startClose();
    void openCloseSheet();
    void openCashFlows();

    ServiceRegistry& m_registry;
    ShiftScreenHooks m_hooks;
    std::shared_ptr<ShiftController> m_controller;
    std::shared_ptr<PrintRequests> m_printing;
    QToolButton* m_print = nullptr;
    LoadStateView* m_load = nullptr;
    OpenShiftForm* m_form = nullptr;
    CashClosingView* m_closing = nullptr;
    std::optional<SendFormStatus> m_lastOpenStatus;
};

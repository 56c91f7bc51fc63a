#pragma once

#include "features/cash_desk/shift/presentation/shift_screen_hooks.h"
#include "model/cash/shift.h"

#include <QWidget>

#include <memory>

class CashClosingView;
class QLabel;
class LoadStateView;
class QPushButton;
class QToolButton;
class ServiceRegistry;
class ShiftController;

// "Cuadre de efectivo": the cash closing of one closed shift, as the back
// office has it now, and its report printed again (offered only once the
// shift has been read).
class ClosedShiftPage : public QWidget {
    Q_OBJECT
public:
    ClosedShiftPage(ServiceRegistry& registry, ShiftScreenHooks hooks, const Shift& shift, QWidget* parent = nullptr);
    ~ClosedShiftPage() override;

    ShiftController* controller() const { return m_controller.get(); }

private:
    void render();
    void printReport();
    bool isLoaded() const;

    ShiftScreenHooks m_hooks;
    qint64 m_shiftId;
    std::shared_ptr<ShiftController> m_controller;
    LoadStateView* m_load = nullptr;
    CashClosingView* m_closing = nullptr;
    QToolButton* m_print = nullptr;
};

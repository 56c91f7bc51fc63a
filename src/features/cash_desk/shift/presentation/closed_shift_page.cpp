/*
 * Shows the cash closing of one closed shift and prints its report again. The constructor builds
 * the widgets, connects the signals and starts the load; each state change of the controller then
 * leads to render(), which picks the progress, error or closing view. The same render() follows
 * the publishers in the hooks, because the employee it passes on comes from a hook and not from
 * the controller.
 */
#include "features/cash_desk/shift/presentation/closed_shift_page.h"

#include "core/registry/service_registry.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "features/cash_desk/shift/presentation/cash_closing_view.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"
#include "features/cash_desk/shift/presentation/shift_page_parts.h"
#include "ui/router/app_router.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/load_state_view.h"

#include <QToolButton>

// Only the id of the given shift is kept. The figures shown come from the controller's own
// reading, so they may differ from the row that was tapped.
ClosedShiftPage::ClosedShiftPage(ServiceRegistry& registry, ShiftScreenHooks hooks, const Shift& shift,
                                 QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks)), m_shiftId(shift.id), m_controller(registry.get<ShiftController>())
{
    setObjectName(QStringLiteral("closedShiftPage"));
    auto* appBar = new AppBar(QStringLiteral("Cuadre de efectivo"), this);
    auto* print = m_print = shift_page_parts::barButton(appBar, QStringLiteral("closedShiftPrintButton"),
                                                         QStringLiteral("Imprimir"));
    appBar->addAction(print);
    m_load = new LoadStateView({QStringLiteral("closedShiftProgress"), QStringLiteral("closedShiftError"),
                                QStringLiteral("closedShiftRetryButton")},
                               this);
    m_closing = new CashClosingView(this);
    shift_page_parts::layOut(this, appBar, {m_load, m_closing});

    connect(print, &QToolButton::clicked, this, &ClosedShiftPage::printReport);
    connect(m_load, &LoadStateView::retryRequested, this, [this] { QCoro::Task<void> loading = m_controller->loadClosedShift(m_shiftId); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &ClosedShiftPage::render);
    // A publisher may already be destroyed, in which case its QPointer is null and it is passed
    // over.
    for (const QPointer<ControllerBase>& publisher : m_hooks.publishers) {
        if (publisher)
            connect(publisher.data(), &ControllerBase::stateChanged, this, &ClosedShiftPage::render);
    }
    // Started after the connections, since the load changes the state to loading before its first
    // wait. The render() below covers the starting state.
    QCoro::Task<void> loading = m_controller->loadClosedShift(m_shiftId);
    render();
}

ClosedShiftPage::~ClosedShiftPage()
{
    // Ends the controller's cash flow subscription together with the page.
    m_controller->close();
}

void ClosedShiftPage::render()
{
    const ShiftState& s = m_controller->state();
    // The initial status counts as loading, so the page does not show an empty closing before the
    // first request is under way.
    const bool loading = s.status == BlocDataStatus::loading || s.status == BlocDataStatus::initial;
    m_load->present(loading, s.loadFailed(), s.message);
    m_closing->setVisible(!loading && !s.loadFailed());
    // An empty report is no report: printing waits for the shift itself.
    m_print->setVisible(isLoaded());
    m_closing->present(shift_page_parts::closing(s, true, m_hooks.employee()));
}

bool ClosedShiftPage::isLoaded() const
{
    const ShiftState& s = m_controller->state();
    return s.status == BlocDataStatus::success && !s.shift.isEmpty();
}

void ClosedShiftPage::printReport()
{
    // Checks again although the button is hidden until the shift is loaded, and does nothing when
    // the hooks bring no printing.
    if (!m_hooks.printing || !isLoaded())
        return;
    const ShiftState& s = m_controller->state();
    const AppPrefs prefs = m_hooks.prefs();
    m_hooks.printing->add(PrintRequestedEvent{shift_page_parts::report(
        prefs, s.shift, s.shift.employee.name, CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::deposit),
        CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::outflow), true)});
}

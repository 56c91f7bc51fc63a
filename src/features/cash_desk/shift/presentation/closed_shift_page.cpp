#include "features/cash_desk/shift/presentation/closed_shift_page.h"

#include "core/registry/service_registry.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "features/cash_desk/shift/presentation/cash_closing_view.h"
#include "features/cash_desk/shift/presentation/shift_controller.h"
#include "ui/router/app_router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ClosedShiftPage::ClosedShiftPage(ServiceRegistry& registry, ShiftScreenHooks hooks, const Shift& shift,
                                 QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks)), m_shiftId(shift.id), m_controller(registry.get<ShiftController>())
{
    setObjectName(QStringLiteral("closedShiftPage"));
    auto* appBar = new QWidget(this);
    auto* back = new QToolButton(appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setArrowType(Qt::LeftArrow);
    auto* title = new QLabel(QStringLiteral("Cuadre de efectivo"), appBar);
    title->setObjectName(QStringLiteral("appBarTitle"));
    auto* print = m_print = new QToolButton(appBar);
    print->setObjectName(QStringLiteral("closedShiftPrintButton"));
    print->setText(QStringLiteral("Imprimir"));
    auto* bar = new QHBoxLayout(appBar);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    bar->addWidget(print);

    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    m_progress = new QProgressBar(body);
    m_progress->setObjectName(QStringLiteral("closedShiftProgress"));
    m_progress->setRange(0, 0);
    m_error = new QWidget(body);
    m_errorText = new QLabel(m_error);
    m_errorText->setObjectName(QStringLiteral("closedShiftError"));
    m_errorText->setWordWrap(true);
    auto* retry = new QPushButton(QStringLiteral("Reintentar"), m_error);
    retry->setObjectName(QStringLiteral("closedShiftRetryButton"));
    auto* errorLayout = new QVBoxLayout(m_error);
    errorLayout->addWidget(m_errorText);
    errorLayout->addWidget(retry);
    m_closing = new CashClosingView(body);
    column->addWidget(m_progress);
    column->addWidget(m_error);
    column->addWidget(m_closing);
    column->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appBar);
    layout->addWidget(scroll, 1);

    connect(back, &QToolButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop();
    });
    connect(print, &QToolButton::clicked, this, &ClosedShiftPage::printReport);
    connect(retry, &QPushButton::clicked, this, [this] { QCoro::Task<void> loading = m_controller->loadClosedShift(m_shiftId); });
    connect(m_controller.get(), &ControllerBase::stateChanged, this, &ClosedShiftPage::render);
    for (const QPointer<ControllerBase>& publisher : m_hooks.publishers) {
        if (publisher)
            connect(publisher.data(), &ControllerBase::stateChanged, this, &ClosedShiftPage::render);
    }
    QCoro::Task<void> loading = m_controller->loadClosedShift(m_shiftId);
    render();
}

ClosedShiftPage::~ClosedShiftPage()
{
    m_controller->close();
}

void ClosedShiftPage::render()
{
    const ShiftState& s = m_controller->state();
    const bool loading = s.status == BlocDataStatus::loading || s.status == BlocDataStatus::initial;
    m_progress->setVisible(loading);
    m_error->setVisible(!loading && s.loadFailed());
    m_errorText->setText(s.message);
    m_closing->setVisible(!loading && !s.loadFailed());
    // An empty report is no report: printing waits for the shift itself.
    m_print->setVisible(isLoaded());
    m_closing->present({.isClosed = true,
                        .shift = s.shift,
                        .deposits = CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::deposit),
                        .outflows = CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::outflow),
                        .employee = m_hooks.employee()});
}

bool ClosedShiftPage::isLoaded() const
{
    const ShiftState& s = m_controller->state();
    return s.status == BlocDataStatus::success && !s.shift.isEmpty();
}

void ClosedShiftPage::printReport()
{
    if (!m_hooks.printing || !isLoaded())
        return;
    const ShiftState& s = m_controller->state();
    const AppPrefs prefs = m_hooks.prefs();
    m_hooks.printing->add(PrintRequestedEvent{PrintShiftReportEvent{
        .restaurant = prefs.restaurant,
        .shift = s.shift,
        .employeeName = s.shift.employee.name,
        .tpvName = prefs.tpv.name,
        .deposits = money::fromCents(CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::deposit)),
        .outflows = money::fromCents(CashClosingFigures::flowTotal(s.cashFlows, CashFlowType::outflow)),
        .printType = PrintDataType::closeShift,
        .closed = true}});
}

/*
 * Builds the widgets and value objects shared by the shift pages. Cash flows are totalled in cents
 * for the closing view, and totals in cents are converted only when a report is put together.
 */
#include "features/cash_desk/shift/presentation/shift_page_parts.h"

#include "core/money/cents.h"
#include "features/cash_desk/shift/domain/cash_closing_figures.h"
#include "features/cash_desk/shift/presentation/shift_state.h"
#include "model/staff/app_prefs.h"
#include "ui/widgets/app_bar.h"
#include "ui/widgets/touch_scrolling.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace shift_page_parts {

QToolButton* barButton(QWidget* bar, const QString& objectName, const QString& text)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setText(text);
    button->setAutoRaise(true);
    button->setMinimumSize(48, 48);
    return button;
}

// The body starts without a parent because the scroll area takes ownership in setWidget, which
// must come after the body has its layout. The column's widgets become children of the body when
// added; the final stretch keeps them at the top when the page is taller than they are.
void layOut(QWidget* page, AppBar* bar, std::initializer_list<QWidget*> column)
{
    auto* body = new QWidget();
    auto* rows = new QVBoxLayout(body);
    for (QWidget* widget : column)
        rows->addWidget(widget);
    rows->addStretch();
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
}

CashClosingView::Input closing(const ShiftState& state, bool isClosed, const Employee& employee)
{
    return {.isClosed = isClosed,
            .shift = state.shift,
            .deposits = CashClosingFigures::flowTotal(state.cashFlows, CashFlowType::deposit),
            .outflows = CashClosingFigures::flowTotal(state.cashFlows, CashFlowType::outflow),
            .employee = employee};
}

// The caller supplies the totals, so a closed shift can be reported with figures taken before its
// close. The closed flag also picks the print type.
PrintShiftReportEvent report(const AppPrefs& prefs, const Shift& shift, const QString& employeeName,
                             money::Cents deposits, money::Cents outflows, bool closed)
{
    return {.restaurant = prefs.restaurant,
            .shift = shift,
            .employeeName = employeeName,
            .tpvName = prefs.tpv.name,
            .deposits = money::fromCents(deposits),
            .outflows = money::fromCents(outflows),
            .printType = closed ? PrintDataType::closeShift : PrintDataType::currentShift,
            .closed = closed};
}

} // namespace shift_page_parts

/*
 * Lays out the order's title row, type selector, lines and total, and swaps them for a progress
 * ring while a ticket loads. render() runs on each order state and decides what is visible and
 * enabled. arrangeParts() decides separately, from the main window's size, whether lines and total
 * stand side by side or stacked; it runs on show and whenever that window is resized. Inside a
 * dialog the view also closes its own window: from the back button, after a save on a narrow
 * window, or after a confirmed clearing on a narrow or short one.
 */
#include "features/sales/presentation/screen/order_summary_view.h"

#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "features/sales/presentation/screen/customer_button.h"
#include "features/sales/presentation/screen/order_lines_view.h"
#include "features/sales/presentation/screen/order_total_view.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/confirm_action_dialog.h"
#include "ui/widgets/dropdown_field.h"
#include "ui/widgets/progress_indicator.h"
#include "ui/widgets/request_hold.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::vector<DropdownField<QString>::Item> orderTypeItems(const SaleScreenContext& context)
{
    std::vector<DropdownField<QString>::Item> items;
    if (!context.saleData)
        return items;
    // The name fills both fields of an item, so what the selector hands to setOrderType() is the
    // method's name.
    for (const DeliveryMethod& method : context.saleData->state().deliveryMethods)
        items.push_back({method.name, method.name});
    return items;
}

} // namespace

std::optional<QString> OrderSummaryView::defaultOrderType(const SaleScreenContext& context)
{
    if (!context.saleData)
        return std::nullopt;
    const QList<DeliveryMethod>& methods = context.saleData->state().deliveryMethods;
    const auto found = std::find_if(methods.cbegin(), methods.cend(), [](const DeliveryMethod& m) { return m.isDefault; });
    // There is no fallback to the first method: with none marked default the caller gets no value
    // and the header leaves the order's type alone.
    if (found == methods.cend())
        return std::nullopt;
    return found->name;
}

OrderSummaryView::OrderSummaryView(const SaleScreenContext& context, bool inDialog, QWidget* parent)
    : QWidget(parent), m_context(context), m_inDialog(inDialog)
{
    setObjectName(QStringLiteral("orderSummary"));
    auto* outer = new QVBoxLayout(this);
    auto* progress = new ProgressIndicator();
    progress->setObjectName(QStringLiteral("orderSummaryLoading"));
    m_loading = ProgressIndicator::centred(progress, this);
    outer->addWidget(m_loading, 1);
    m_body = new QWidget(this);
    // The ring and the body have the same stretch in one column; render() shows one of them at a
    // time, so the visible one takes the whole area.
    outer->addWidget(m_body, 1);

    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    if (inDialog) {
        auto* back = new BackButton(m_body);
        back->setObjectName(QStringLiteral("summaryBackButton"));
        connect(back, &QToolButton::clicked, this, [this] {
            // The dialog is looked up at the click through window(), so the view needs no pointer
            // to whoever opened it.
            if (auto* dialog = qobject_cast<QDialog*>(window()))
                dialog->reject();
        });
        titleRow->addWidget(back);
    }
    auto* title = new QLabel(QStringLiteral("Resumen"), m_body);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titleRow->addWidget(title, 1);
    m_customer = new CustomerButton(context, m_body);
    titleRow->addWidget(m_customer);
    m_clear = new QPushButton(QStringLiteral("Limpiar"), m_body);
    m_clear->setObjectName(QStringLiteral("summaryClearButton"));
    m_clear->setProperty("posRole", QStringLiteral("textButton"));
    connect(m_clear, &QPushButton::clicked, this, &OrderSummaryView::clearAsked);
    titleRow->addWidget(m_clear);
    column->addLayout(titleRow);

    // The selector's callback holds a guarded pointer, so a choice made after the order controller
    // is gone is dropped.
    QPointer<CurrentOrderController> order = context.order;
    m_orderType = new DropdownField<QString>(
        QStringLiteral("orderTypeDropdown"), orderTypeItems(context), defaultOrderType(context),
        [order](const QString& name) {
            if (order)
                order->setOrderType(name);
        },
        QStringLiteral("Tipo de orden"), QString(), m_body);
    auto* firstPart = new QWidget(m_body);
    firstPart->setObjectName(QStringLiteral("orderSummaryLines"));
    auto* first = new QVBoxLayout(firstPart);
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(m_orderType);
    first->addSpacing(16);
    m_empty = new QLabel(QStringLiteral("No hay productos en la orden"), firstPart);
    m_empty->setObjectName(QStringLiteral("emptyOrderText"));
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_empty->setWordWrap(true);
    first->addWidget(m_empty);
    m_lines = new OrderLinesView(context, firstPart);
    first->addWidget(m_lines, 1);
    // Without lines the selector and the notice stay together at the top.
    first->addStretch(0);
    m_total = new OrderTotalView(context, m_body);
    // arrangeParts() sets the stretch by position, so the lines have to be added first, as 0, and
    // the total second, as 1.
    m_parts = new QBoxLayout(QBoxLayout::TopToBottom);
    m_parts->addWidget(firstPart, 1);
    m_parts->addWidget(m_total);
    column->addLayout(m_parts, 1);
    // The type, the lines, the customer and the clearing wait for a save or cancellation.
    m_hold = new RequestHold(this);
    m_hold->guard({firstPart, m_clear, m_customer});

    connect(context.order, &ControllerBase::stateChanged, this, &OrderSummaryView::render);
    if (context.saleData) {
        // The selector keeps its own choice; only the list of methods follows.
        connect(context.saleData, &ControllerBase::stateChanged, this, [this] {
            // Only an empty selector is filled. Methods that arrive after construction go in with
            // their default, while later changes of the sale data leave a filled selector and its
            // choice untouched.
            if (m_orderType->comboBox()->count() == 0)
                m_orderType->setItems(orderTypeItems(m_context), defaultOrderType(m_context));
        });
    }
    // Both calls come last because they use the widgets, the hold and the parts layout created
    // above.
    render();
    arrangeParts();
}

void OrderSummaryView::arrangeParts()
{
    // Measured on the main window, not on this view or its dialog, so both forms of the summary
    // follow the same rule.
    const QWidget* window = SaleWindow::mainWindow(this);
    const bool row = SaleWindow::summaryInRow(window->width(), window->height());
    m_parts->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Two parts of equal width in a row; in a column the lines take the free height.
    m_parts->setStretch(0, 1);
    m_parts->setStretch(1, row ? 1 : 0);
    // In a row the shaded block stays at the top instead of growing as tall as the lines; the
    // empty alignment lifts that again, so that in a column it fills the width.
    m_parts->setAlignment(m_total, row ? Qt::AlignTop : Qt::Alignment());
}

void OrderSummaryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* window = SaleWindow::mainWindow(this);
    // The view can be shown under another main window than before, so the filter moves along with
    // it. Watching starts here and not in the constructor, and a window that has been destroyed
    // has already turned the pointer null.
    if (window != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window;
        window->installEventFilter(this);
    }
    arrangeParts();
}

bool OrderSummaryView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        arrangeParts();
    // The resize is only observed: the base class decides whether the event goes on to the window.
    return QWidget::eventFilter(watched, event);
}

// Applies one order state to the widgets. The last condition asks m_saves first, ahead of the
// dialog and width tests, so m_saves is handed each state even where this view would not close
// anything.
void OrderSummaryView::render()
{
    const CurrentOrderState& state = m_context.order->state();
    m_loading->setVisible(state.loadingTicket);
    m_body->setVisible(!state.loadingTicket);
    const bool hasLines = !state.items.isEmpty();
    m_hold->setHeld(state.isWriting());
    // Clearing is offered while the order belongs to no ticket yet.
    m_clear->setVisible(!state.hasTicket());
    // An order without lines can still be cleared when it has a customer. The button is one of the
    // guarded widgets, so its state goes through the hold and not straight to setEnabled().
    m_hold->setEnabledAfter(m_clear, hasLines || !state.customer.isEmpty());
    m_orderType->setEnabled(hasLines);
    m_empty->setVisible(!hasLines);
    m_lines->setVisible(hasLines);
    m_total->setVisible(hasLines);
    // On a narrow window a save closes the summary shown as a dialog.
    if (m_saves.justSucceeded(state) && m_inDialog && SaleWindow::isNarrow(parentWidget()))
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
}

void OrderSummaryView::clearAsked()
{
    // The question is answered later, when the order or this view may already be gone; each
    // pointer is tested before its use.
    QPointer<CurrentOrderController> order = m_context.order;
    QPointer<OrderSummaryView> self(this);
    ConfirmActionDialog::ask(this, QStringLiteral("¿Estás seguro de querer limpiar la orden?"),
                             [order, self](QDialog& dialog) {
                                 // The order is cleared first, then the question closes, and the
                                 // summary goes last. As a column, or in a dialog on a window
                                 // neither narrow nor short, the summary stays open and shows the
                                 // empty order.
                                 if (order)
                                     order->clearOrder();
                                 dialog.accept();
                                 if (self && self->m_inDialog
                                     && (SaleWindow::isNarrow(self->parentWidget()) || SaleWindow::isShort(self->parentWidget())))
                                     if (auto* summary = qobject_cast<QDialog*>(self->window()))
                                         summary->reject();
                             });
}

/*
 * Builds the two cards of the payment page, one for the order and one for the payment rows with
 * the closing buttons, and arranges them by window width. The builders create widgets, fill the
 * page's member pointers and connect the clicks; the buttons that change payment rows ask the
 * PaymentController instead of touching the rows here. buildOrderCard() must run before
 * buildPaymentsCard(), which hands the back button made there to m_hold, and m_hold must exist by
 * then. applyWidth() uses m_cards and the widgets of both cards directly, so it may run only once
 * all of them are in place.
 */
#include "features/cash_desk/payment/presentation/bill_payment_page.h"

#include "core/formats/money_format.h"
#include "features/cash_desk/payment/presentation/payment_controller.h"
#include "features/cash_desk/payment/presentation/payment_order_lines_view.h"
#include "features/cash_desk/payment/presentation/payment_summary_view.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/request_hold.h"
#include "ui/widgets/touch_scrolling.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

// The payment page's two cards and how they stand at each width.

namespace {

// Inclusive: a window 731 wide is laid out side by side, one 730 wide is stacked.
constexpr int kWideFrom = 731;

QFrame* card(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

QWidget* BillPaymentPage::buildOrderCard()
{
    QFrame* frame = card(this, QStringLiteral("orderCard"));
    auto* column = new QVBoxLayout(frame);
    auto* header = new QHBoxLayout;
    m_back = new BackButton(frame);
    m_back->setObjectName(QStringLiteral("paymentBackButton"));
    connect(m_back, &BackButton::clicked, this, &BillPaymentPage::goBack);
    header->addWidget(m_back);
    auto* title = new QLabel(QStringLiteral("Ticket"), frame);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    header->addWidget(title, 1);
    column->addLayout(header);

    // This summary shows only while the cards are stacked, when the details below are hidden, so
    // it is given the way to the product list that the details otherwise show in place.
    m_orderSummary = new PaymentSummaryView(QStringLiteral("orderSummary"), [this] { showProducts(); }, frame);
    column->addWidget(m_orderSummary);

    m_orderDetails = new QWidget(frame);
    auto* details = new QVBoxLayout(m_orderDetails);
    const BillInfo bill = order();
    // An order without a delivery method leaves this label empty rather than absent, so it can
    // still be found by name.
    auto* delivery = new QLabel(bill.deliveryMethod.value_or(QString()), m_orderDetails);
    delivery->setObjectName(QStringLiteral("orderDeliveryLabel"));
    details->addWidget(delivery);
    details->addWidget(new QLabel(QStringLiteral("Productos"), m_orderDetails));
    details->addWidget(new PaymentOrderLinesView(bill.items, m_orderDetails), 1);
    auto* totalLine = new QHBoxLayout;
    totalLine->addWidget(new QLabel(QStringLiteral("Total"), m_orderDetails), 1);
    // The text is taken from the state as it is now, so initPayment() must have set the total
    // before this card is built.
    auto* total = new QLabel(formatMoney(m_payment->state().total), m_orderDetails);
    total->setObjectName(QStringLiteral("orderTotalLabel"));
    totalLine->addWidget(total);
    details->addLayout(totalLine);
    column->addWidget(m_orderDetails, 1);
    return frame;
}

QWidget* BillPaymentPage::buildPaymentsCard()
{
    QFrame* frame = card(this, QStringLiteral("paymentsCard"));
    auto* column = new QVBoxLayout(frame);
    m_paymentsSummary = new PaymentSummaryView(QStringLiteral("paymentsSummary"), {}, frame);
    column->addWidget(m_paymentsSummary);

    // The heading stands in the column of the summary and of the rows, which
    // keep their layouts' own margins.
    auto* header = new QHBoxLayout;
    const int inset = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    header->setContentsMargins(inset, 0, inset, 0);
    header->addWidget(new QLabel(QStringLiteral("Pagos:"), frame), 1);
    m_split = new QPushButton(QStringLiteral("Dividir pagos"), frame);
    m_split->setObjectName(QStringLiteral("splitPaymentsButton"));
    m_split->setProperty("posRole", QStringLiteral("outlinedButton"));
    // The task object dies with the lambda, but a QCoro coroutine runs on without it, so the click
    // returns at once and the split finishes after its pause.
    connect(m_split, &QPushButton::clicked, this, [this] { QCoro::Task<void> splitting = m_payment->splitPayment(); });
    header->addWidget(m_split);
    m_splitControls = new QWidget(frame);
    auto* controls = new QHBoxLayout(m_splitControls);
    controls->setContentsMargins(0, 0, 0, 0);
    m_minus = new QPushButton(QStringLiteral("−"), m_splitControls);
    m_minus->setObjectName(QStringLiteral("removeRowButton"));
    m_minus->setProperty("posRole", QStringLiteral("outlinedButton"));
    // No row is passed, so the controller picks one itself through lastUnpaidIndex().
    connect(m_minus, &QPushButton::clicked, this, [this] { QCoro::Task<void> removing = m_payment->removePaymentRow(); });
    m_unpaidCount = new QLabel(m_splitControls);
    m_unpaidCount->setObjectName(QStringLiteral("unpaidCountLabel"));
    m_plus = new QPushButton(QStringLiteral("+"), m_splitControls);
    m_plus->setObjectName(QStringLiteral("addRowButton"));
    m_plus->setProperty("posRole", QStringLiteral("outlinedButton"));
    connect(m_plus, &QPushButton::clicked, this, [this] { QCoro::Task<void> splitting = m_payment->splitPayment(); });
    controls->addWidget(m_minus);
    controls->addWidget(m_unpaidCount);
    controls->addWidget(m_plus);
    header->addWidget(m_splitControls);
    column->addLayout(header);

    m_rowsBusy = new QProgressBar(frame);
    m_rowsBusy->setObjectName(QStringLiteral("paymentRowsProgress"));
    // A range from 0 to 0 makes the bar show activity without a percentage.
    m_rowsBusy->setRange(0, 0);
    column->addWidget(m_rowsBusy);
    auto* scroll = new QScrollArea(frame);
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    m_rowsBox = new QWidget(scroll);
    m_rows = new QVBoxLayout(m_rowsBox);
    m_rows->setContentsMargins(0, 0, 0, 0);
    // The trailing stretch takes the spare height and keeps the rows at the top; a row has to be
    // inserted before it, or it would stand below the gap.
    m_rows->addStretch(1);
    scroll->setWidget(m_rowsBox);
    column->addWidget(scroll, 1);

    // The closing controls stand outside the scroll area, so they stay in view however many rows
    // the bill has.
    m_bottom = new QWidget(frame);
    auto* bottom = new QVBoxLayout(m_bottom);
    m_closing = new QProgressBar(m_bottom);
    m_closing->setObjectName(QStringLiteral("completeSaleProgress"));
    m_closing->setRange(0, 0);
    m_complete = new QPushButton(QStringLiteral("COMPLETAR VENTA"), m_bottom);
    m_complete->setObjectName(QStringLiteral("completeSaleButton"));
    m_complete->setProperty("posRole", QStringLiteral("filledButton"));
    connect(m_complete, &QPushButton::clicked, this, &BillPaymentPage::completeSale);
    m_printReceipt = new QPushButton(QStringLiteral("IMPRIMIR TICKET"), m_bottom);
    m_printReceipt->setObjectName(QStringLiteral("printReceiptButton"));
    m_printReceipt->setProperty("posRole", QStringLiteral("outlinedButton"));
    // State and order are read at the click, so the receipt gets the payments as they stand then,
    // not as they were when the button was built.
    connect(m_printReceipt, &QPushButton::clicked, this, [this] { m_announcer.receipt(m_payment->state(), order()); });
    m_newSale = new QPushButton(QStringLiteral("NUEVA VENTA"), m_bottom);
    m_newSale->setObjectName(QStringLiteral("newSaleButton"));
    m_newSale->setProperty("posRole", QStringLiteral("filledButton"));
    // On a page with no router above it the click does nothing.
    connect(m_newSale, &QPushButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this))
            router->pop(true);
    });
    m_leaveUnclosed = new QPushButton(QStringLiteral("SALIR SIN CERRAR"), m_bottom);
    m_leaveUnclosed->setObjectName(QStringLiteral("leaveUnclosedButton"));
    m_leaveUnclosed->setProperty("posRole", QStringLiteral("outlinedButton"));
    connect(m_leaveUnclosed, &QPushButton::clicked, this, &BillPaymentPage::offerLeavingUnclosed);
    bottom->addWidget(m_closing);
    bottom->addWidget(m_complete);
    bottom->addWidget(m_leaveUnclosed);
    bottom->addWidget(m_printReceipt);
    bottom->addWidget(m_newSale);
    column->addWidget(m_bottom);
    // A charge that runs must land on the row it charged, and the page
    // must not be left under it.
    m_hold->guard({m_split, m_minus, m_plus, m_back});
    return frame;
}

void BillPaymentPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Side by side from 731 wide, the order card taking a third; stacked
// below, the order card taking a quarter of the height.
void BillPaymentPage::applyWidth()
{
    // The window's width decides, not the page's own, so whatever stands beside the page does not
    // move the switch point.
    const QWidget* reference = window() ? window() : this;
    const bool wide = reference->width() >= kWideFrom;
    // An empty m_wide equals neither true nor false, so the first call lays the cards out. Later
    // only crossing the threshold does: 800 to 760 changes nothing, 740 to 730 stacks the cards.
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_cards->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_cards->setStretch(0, 1);
    // Stretches are shares, 1 of 3 when wide and 1 of 4 when stacked; a card's minimum size can
    // still push it beyond its share.
    m_cards->setStretch(1, wide ? 2 : 3);
    // The order card shows either its summary or its details, never both, and the payments card
    // has its summary only when wide, so one summary is on view in either arrangement.
    m_orderSummary->setVisible(!wide);
    m_orderDetails->setVisible(wide);
    m_paymentsSummary->setVisible(wide);
}

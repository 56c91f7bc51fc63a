/*
 * Builds the whole detail once, in the constructor: a fixed header above a scroll area that holds
 * one row per fact, line, option and payment. Nothing is refreshed later, so another receipt needs
 * a new view. The view keeps its own copy of the receipt for the header and the print request.
 * Going back and printing leave it as signals: it neither closes anything nor prints by itself.
 */
#include "features/cash_desk/receipts/presentation/receipt_detail_view.h"

#include "core/formats/money_format.h"
#include "features/cash_desk/receipts/domain/receipt_amounts.h"
#include "features/cash_desk/receipts/domain/receipt_texts.h"
#include "ui/theme/icon_font.h"
#include "ui/widgets/back_button.h"
#include "ui/widgets/touch_scrolling.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The label is made without a parent; the layout it is placed in gives it one, which then deletes
// it. Long texts wrap instead of widening the row.
QLabel* label(const QString& text, const QString& objectName, bool bold = false)
{
    auto* l = new QLabel(text);
    l->setObjectName(objectName);
    l->setWordWrap(true);
    if (bold) {
        QFont font = l->font();
        font.setWeight(QFont::Bold);
        l->setFont(font);
    }
    return l;
}

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A row with a title (and an optional subtitle) on the left and a text on
// the right.
QWidget* tile(const QString& objectName, QLabel* title, QLabel* subtitle = nullptr, QLabel* trailing = nullptr)
{
    auto* row = new QWidget;
    row->setObjectName(objectName);
    // This layout has no widget yet. Adding it to the row's layout below makes the row the parent
    // of the labels put in here.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(title);
    if (subtitle)
        texts->addWidget(subtitle);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 4, 12, 4);
    // The texts take all the spare width, which pushes the trailing text to the right edge.
    layout->addLayout(texts, 1);
    if (trailing)
        layout->addWidget(trailing, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

} // namespace

ReceiptDetailView::ReceiptDetailView(const Receipt& receipt, bool withBack, QWidget* parent)
    : QWidget(parent), m_receipt(receipt)
{
    setObjectName(QStringLiteral("receiptDetailView"));

    // Has no parent until the scroll area takes ownership of it in setWidget below.
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(tile(QStringLiteral("receiptDetailEmployee"),
                         label(QStringLiteral("Empleado: ") + receipt.employee.name, QStringLiteral("receiptDetailEmployeeName")),
                         label(QStringLiteral("TPV: %1").arg(receipt.tpvId.value_or(0)), QStringLiteral("receiptDetailTpv"))));
    rows->addWidget(divider());
    // The divider belongs to the optional customer row; outside this block, a receipt without a
    // customer would show two dividers in a row.
    if (receipt.customer) {
        rows->addWidget(tile(QStringLiteral("receiptDetailCustomerTile"),
                             label(QStringLiteral("Cliente: ") + receipt.customer->name, QStringLiteral("receiptDetailCustomer"))));
        rows->addWidget(divider());
    }
    rows->addWidget(tile(QStringLiteral("receiptDetailDeliveryTile"),
                         label(receipt.deliveryMethod, QStringLiteral("receiptDetailDelivery"), true)));
    rows->addWidget(divider());
    for (const TicketItem& line : receipt.items)
        addLine(rows, line);
    rows->addWidget(divider());
    rows->addWidget(tile(QStringLiteral("receiptDetailPaymentsTile"), label(QStringLiteral("Pagos"), QStringLiteral("receiptDetailPayments"), true)));
    // With no payments only the heading is shown, and the total below then comes from the lines.
    for (const ReceiptPayment& payment : receipt.payments) {
        rows->addWidget(tile(QStringLiteral("receiptDetailPayment"),
                             label(payment.paymentMethod, QStringLiteral("receiptPaymentMethod")), nullptr,
                             label(formatMoney(payment.amount), QStringLiteral("receiptPaymentAmount"))));
    }
    rows->addWidget(divider());
    // Payments of 50.00 and 20.50 are added as 5000 + 2050 = 7050 cents and only then formatted.
    const QString total = QStringLiteral("Total: ") + formatMoneyCents(receipt_amounts::paidTotalCents(receipt));
    // The empty title fills the left side, so the total lines up with the amounts above it.
    rows->addWidget(tile(QStringLiteral("receiptDetailTotalTile"), label(QString(), QString()), nullptr,
                         label(total, QStringLiteral("receiptDetailTotal"))));
    // Takes the height left over, so the rows of a short receipt stay together at the top.
    rows->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("receiptDetailScroll"));
    // The body follows the width of the view, which is what lets the labels wrap.
    scroll->setWidgetResizable(true);
    TouchScrolling::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header(withBack));
    layout->addWidget(scroll, 1);
}

// Reads m_receipt, so it may be called only once that member is set; the constructor does so in
// its initializer list.
QWidget* ReceiptDetailView::header(bool withBack)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("receiptDetailHeader"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 4, 4, 4);
    if (withBack) {
        auto* back = new BackButton(bar);
        back->setObjectName(QStringLiteral("receiptDetailBack"));
        connect(back, &QToolButton::clicked, this, &ReceiptDetailView::backRequested);
        layout->addWidget(back);
    }
    // The stretch keeps the menu button at the right edge, with or without the back button.
    layout->addWidget(label(receipt_texts::folio(m_receipt), QStringLiteral("receiptDetailFolio")), 1);

    auto* menuButton = new QToolButton(bar);
    menuButton->setObjectName(QStringLiteral("receiptDetailMenu"));
    setIconGlyph(menuButton, AppIcon::moreVert, 24);
    menuButton->setMinimumSize(48, 48);
    menuButton->setAutoRaise(true);
    // The button has no action of its own: a press opens the menu at once.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    menu->setObjectName(QStringLiteral("receiptDetailMenuList"));
    // Refunds are not made from the terminal: the entry is there and does nothing.
    const QColor ink = palette().color(QPalette::WindowText);
    QAction* refund = menu->addAction(iconFromGlyph(AppIcon::replay, ink, 24), QStringLiteral("Reembolsar"));
    refund->setObjectName(QStringLiteral("receiptRefundAction"));
    QAction* print = menu->addAction(iconFromGlyph(AppIcon::print, ink, 24), QStringLiteral("Imprimir"));
    print->setObjectName(QStringLiteral("receiptPrintAction"));
    // Sends the member, not the constructor's argument: the action fires long after the
    // constructor has returned, when the caller's receipt may be gone.
    connect(print, &QAction::triggered, this, [this] { Q_EMIT printRequested(m_receipt); });
    menuButton->setMenu(menu);
    layout->addWidget(menuButton);
    return bar;
}

// Adds the line's row and then one row per option. The line's amount already includes the options,
// so their prices explain it and are not to be added again. With a unit price of 30, an option of
// 5 and a quantity of 2, the line reads 2 x 30 with the amount 70, and the option below it shows
// 5, its price for one unit.
void ReceiptDetailView::addLine(QVBoxLayout* rows, const TicketItem& line)
{
    rows->addWidget(tile(QStringLiteral("receiptDetailLine"), label(line.name, QStringLiteral("receiptLineName")),
                         label(receipt_texts::lineQuantity(line), QStringLiteral("receiptLineQuantity")),
                         label(formatMoneyCents(receipt_amounts::lineCents(line)), QStringLiteral("receiptLineAmount"))));
    // The chosen options, each with its price, under their line.
    for (const TicketItemModifier& group : line.modifiers) {
        for (const TicketItemModifierOption& option : group.options) {
            // The leading spaces set the option in under its line's name.
            auto* name = label(QStringLiteral("    ") + option.name, QStringLiteral("receiptLineOptionName"));
            auto* price = label(formatMoney(option.price), QStringLiteral("receiptLineOptionPrice"));
            rows->addWidget(tile(QStringLiteral("receiptDetailOption"), name, nullptr, price));
        }
    }
}

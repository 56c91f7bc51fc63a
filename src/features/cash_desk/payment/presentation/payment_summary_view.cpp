/*
 * Shows the bill's total, a caption telling whether it is paid, and the change to hand back. The
 * constructor builds the labels without text and render() fills them from a PaymentState, so it
 * must be called after construction and again whenever the bill changes.
 */
#include "features/cash_desk/payment/presentation/payment_summary_view.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "features/cash_desk/payment/presentation/payment_state.h"
#include "ui/messages/top_banner_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PaymentSummaryView::PaymentSummaryView(const QString& objectName, std::function<void()> onShowProducts,
                                       QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    auto* totalBox = new QVBoxLayout;
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("summaryTotalLabel"));
    m_total->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("summaryCaptionLabel"));
    totalBox->addWidget(m_total);
    totalBox->addWidget(m_caption);
    line->addLayout(totalBox, 1);
    m_changeBox = new QWidget(this);
    auto* changeColumn = new QVBoxLayout(m_changeBox);
    m_change = new QLabel(m_changeBox);
    m_change->setObjectName(QStringLiteral("summaryChangeLabel"));
    m_change->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    changeColumn->addWidget(m_change);
    changeColumn->addWidget(new QLabel(QStringLiteral("Cambio"), m_changeBox));
    line->addWidget(m_changeBox);
    // The cashier reads them right after a sale, while its banner shows.
    for (QWidget* kept : {static_cast<QWidget*>(m_total), static_cast<QWidget*>(m_caption), m_changeBox})
        kept->setProperty(TopBannerHost::kKeepClearProperty, true);
    column->addLayout(line);
    // An empty callback means no button. Otherwise the callback is copied into the connection, so
    // the caller's own object need not outlive the constructor.
    if (onShowProducts) {
        auto* products = new QPushButton(QStringLiteral("Ver productos"), this);
        products->setObjectName(QStringLiteral("showProductsButton"));
        products->setProperty("posRole", QStringLiteral("textButton"));
        connect(products, &QPushButton::clicked, this, [onShowProducts] { onShowProducts(); });
        column->addWidget(products);
    }
}

// Rounds to cents before formatting. The order lines use it too, which keeps their amounts in the
// same form as the total.
QString PaymentSummaryView::shortAmount(double amount)
{
    return formatMoneyCentsShort(money::toCents(amount));
}

void PaymentSummaryView::render(const PaymentState& state)
{
    // A bill without rows isn't shown as paid even when nothing remains.
    const bool paidInFull = state.remainingCents() <= 0 && !state.payments.isEmpty();
    m_total->setText(shortAmount(state.total));
    m_caption->setText(paidInFull ? QStringLiteral("Total pagado") : QStringLiteral("Cantidad total a pagar"));
    const money::Cents change = state.changeCents();
    const bool anyPaid = std::any_of(state.payments.begin(), state.payments.end(), [](const Payment& p) { return p.isPaid; });
    // The change appears once nothing remains to be paid, not after the first cash row of a split
    // bill. A total of 150 paid with 200 shows 50. With a total of 0 nothing remains from the
    // start, so a paid row is asked for as well.
    m_changeBox->setVisible(paidInFull && anyPaid && change > 0);
    m_change->setText(formatMoneyCentsShort(change));
}

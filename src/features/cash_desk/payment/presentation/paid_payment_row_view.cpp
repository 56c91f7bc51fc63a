/*
 * Draws one charged payment row as a line of labels, with the change at its end for cash.
 * Everything is read from the Payment in the constructor and nothing is updated later, so a
 * changed row needs a new view. The cash figures, the email and the print button are left out
 * altogether when there is nothing to show or to call.
 */
#include "features/cash_desk/payment/presentation/paid_payment_row_view.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "model/catalog/payment_method.h"
#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PaidPaymentRowView::PaidPaymentRowView(const Payment& row, std::function<void(const Payment&)> onPrint,
                                       QWidget* parent)
    : QWidget(parent)
{
    // The row's id in the name tells the views of a split bill apart.
    setObjectName(QStringLiteral("paidPaymentRow_%1").arg(row.id));
    auto* line = new QHBoxLayout(this);
    auto* paidMark = new QLabel(QStringLiteral("Pagado"), this);
    paidMark->setObjectName(QStringLiteral("paidMark"));
    paidMark->setStyleSheet(QStringLiteral("color: #4CAF50; font-weight: bold;"));
    auto* icon = new QLabel(this);
    icon->setPixmap(iconFromGlyph(AppIcon::checkCircle, QColor(0x4CAF50), 40).pixmap(40, 40));
    auto* mark = new QVBoxLayout;
    mark->addWidget(icon);
    mark->addWidget(paidMark);
    line->addLayout(mark);

    auto* middle = new QVBoxLayout;
    auto* amount = new QLabel(formatMoney(row.amount) + QStringLiteral(" - ") + row.paymentMethod, this);
    amount->setObjectName(QStringLiteral("paidAmountLabel"));
    amount->setStyleSheet(QStringLiteral("font-weight: bold;"));
    middle->addWidget(amount);
    // What was handed over only means something for cash.
    const bool cash = PaymentMethod::isCashName(row.paymentMethod) && row.cashReceived > 0;
    if (cash) {
        auto* received = new QLabel(QStringLiteral("Efectivo recibido: ") + formatMoney(row.cashReceived), this);
        received->setObjectName(QStringLiteral("paidCashLabel"));
        middle->addWidget(received);
    }
    if (row.email && !row.email->isEmpty())
        middle->addWidget(new QLabel(*row.email, this));
    if (onPrint) {
        auto* print = new QPushButton(QStringLiteral("Imprimir"), this);
        print->setObjectName(QStringLiteral("printSubBillButton"));
        print->setProperty("posRole", QStringLiteral("outlinedButton"));
        // The row came in by reference and the callback is a constructor parameter, so the lambda
        // copies both to have them when the click comes.
        connect(print, &QPushButton::clicked, this, [onPrint, row] { onPrint(row); });
        middle->addWidget(print);
    }
    line->addLayout(middle, 1);

    if (cash) {
        // Both amounts become cents before the subtraction: 50.00 received for 32.10 gives 5000 -
        // 3210 = 1790, a change of 17.90 with no rounding residue.
        const money::Cents change = money::toCents(row.cashReceived) - money::toCents(row.amount);
        auto* changeBox = new QVBoxLayout;
        auto* changeAmount = new QLabel(formatMoneyCents(change), this);
        changeAmount->setObjectName(QStringLiteral("paidChangeLabel"));
        changeBox->addWidget(changeAmount);
        changeBox->addWidget(new QLabel(QStringLiteral("Cambio"), this));
        line->addLayout(changeBox);
    }
}

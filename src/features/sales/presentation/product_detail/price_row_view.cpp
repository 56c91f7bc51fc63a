/*
 * Shows the entered price beside a button that asks for another one. The button only emits
 * changeRequested; the new price comes back through showState, which rewrites the label.
 */
#include "features/sales/presentation/product_detail/price_row_view.h"

#include "core/money/cents.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

PriceRowView::PriceRowView(QWidget* parent) : QWidget(parent), m_price(new QLabel(this))
{
    setObjectName(QStringLiteral("priceRow"));
    m_price->setObjectName(QStringLiteral("priceRowText"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Precio"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    row->addWidget(heading);
    row->addWidget(m_price, 1);
    auto* change = new QPushButton(QStringLiteral("Cambiar precio"), this);
    change->setObjectName(QStringLiteral("priceRowChange"));
    change->setProperty("posRole", QStringLiteral("outlinedButton"));
    change->setFlat(true);
    connect(change, &QPushButton::clicked, this, &PriceRowView::changeRequested);
    row->addWidget(change);
}

// The label is empty until the first call.
void PriceRowView::showState(const ProductDetailState& state)
{
    // The price entered: a weighed line's per kilo.
    const money::Cents cents = money::toCents(state.price);
    // The amount is split in whole cents, which avoids rounding a double twice: 1205 cents gives
    // 12 and 5, and the padding to two digits makes it "$12.05".
    m_price->setText(QStringLiteral("$%1.%2").arg(cents / 100).arg(qAbs(cents % 100), 2, 10, QLatin1Char('0')));
}

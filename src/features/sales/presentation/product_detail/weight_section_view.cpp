/*
 * Lays out three lines of text about a weighed line beside a button that asks for another weight.
 * The view holds no weight of its own: a click is only passed on as a signal, and new figures
 * appear when the owner calls showState. Until the first such call the three labels are empty.
 */
#include "features/sales/presentation/product_detail/weight_section_view.h"

#include "core/formats/money_format.h"
#include "features/sales/presentation/product_detail/weight_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WeightSectionView::WeightSectionView(QWidget* parent)
    : QWidget(parent), m_weight(new QLabel(this)), m_price(new QLabel(this)), m_toDispatch(new QLabel(this))
{
    setObjectName(QStringLiteral("weightSection"));
    m_weight->setObjectName(QStringLiteral("weightText"));
    m_price->setObjectName(QStringLiteral("weightPriceText"));
    m_toDispatch->setObjectName(QStringLiteral("weightToDispatchText"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Cantidad (Peso / Volumen)"), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);
    // Made without a parent; the column takes the row over in addLayout below, as the row does
    // with the texts.
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_weight);
    texts->addWidget(m_price);
    texts->addWidget(m_toDispatch);
    row->addLayout(texts, 1);
    auto* change = new QPushButton(QStringLiteral("Cambiar"), this);
    change->setObjectName(QStringLiteral("weightChange"));
    change->setProperty("posRole", QStringLiteral("outlinedButton"));
    change->setDefault(true);
    // Signal to signal: whoever listens has to get the new weight and show it.
    connect(change, &QPushButton::clicked, this, &WeightSectionView::changeRequested);
    row->addWidget(change);
    column->addLayout(row);
}

void WeightSectionView::showState(const ProductDetailState& state)
{
    m_weight->setText(formatWeight(state.weight) + QLatin1Char(' '));
    // The price the weight is charged at: per kilo.
    m_price->setText(QStringLiteral("Precio de venta: ") + formatMoney(state.price));
    // The weight above comes from the state being edited, but this quantity is read from the order
    // line inside it.
    m_toDispatch->setText(QStringLiteral("Cantidad a despachar: ") + formatWeight(state.item.quantityToDispatch));
}

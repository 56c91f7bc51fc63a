/*
 * Puts the line's amount and the confirm button side by side and turns their clicks into signals.
 * The bar holds no amount of its own: the owner computes the cents and passes them to showTotal
 * after a change.
 */
#include "features/sales/presentation/product_detail/product_detail_bottom_bar.h"

#include <QHBoxLayout>
#include <QPushButton>

ProductDetailBottomBar::ProductDetailBottomBar(bool isToEdit, bool soldByUnit, QWidget* parent)
    : QWidget(parent), m_total(new QPushButton(this))
{
    setObjectName(QStringLiteral("productDetailBottomBar"));
    auto* row = new QHBoxLayout(this);
    m_total->setObjectName(QStringLiteral("productDetailTotal"));
    m_total->setFlat(true);
    // Only a weighed line's amount can be keyed in; a unit line's stays plain text.
    m_total->setFocusPolicy(soldByUnit ? Qt::NoFocus : Qt::StrongFocus);
    QFont font = m_total->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    m_total->setFont(font);
    // A unit line's amount has no click handler, so pressing it does nothing.
    if (!soldByUnit)
        connect(m_total, &QPushButton::clicked, this, &ProductDetailBottomBar::amountChangeRequested);
    // The caption is fixed at construction: one for a line being edited, one for a new line.
    auto* confirm = new QPushButton(isToEdit ? QStringLiteral("Guardar") : QStringLiteral("Agregar a la orden"), this);
    confirm->setObjectName(QStringLiteral("productDetailConfirm"));
    confirm->setProperty("posRole", QStringLiteral("filledButton"));
    confirm->setDefault(true);
    confirm->setMinimumHeight(48);
    connect(confirm, &QPushButton::clicked, this, &ProductDetailBottomBar::confirmRequested);
    row->addWidget(m_total);
    row->addWidget(confirm, 1);
}

QString ProductDetailBottomBar::totalText(qint64 cents)
{
    // The sign is taken off first because integer division drops it for small amounts: -5 / 100 is
    // 0, yet the text must read "-0.05". The magnitude then splits into 0 and 5, padded to "05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = qAbs(cents);
    return sign + QStringLiteral("%1.%2").arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

void ProductDetailBottomBar::showTotal(qint64 cents)
{
    m_total->setText(totalText(cents));
}

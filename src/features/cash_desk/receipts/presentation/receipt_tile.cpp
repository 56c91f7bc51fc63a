#include "features/cash_desk/receipts/presentation/receipt_tile.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "features/cash_desk/receipts/domain/receipt_amounts.h"
#include "features/cash_desk/receipts/domain/receipt_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* tileLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

} // namespace

ReceiptTile::ReceiptTile(const Receipt& receipt, QWidget* parent) : QPushButton(parent), m_receipt(receipt)
{
    setObjectName(QStringLiteral("receiptTile"));
    setFlat(true);
    setCheckable(false);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(24, 24));
    const double total = money::fromCents(receipt_amounts::linesTotalCents(receipt));
    auto* title = tileLabel(formatShortestMoney(total), QStringLiteral("receiptTileTotal"), this);
    auto* subtitle = tileLabel(receipt_texts::closingHour(receipt), QStringLiteral("receiptTileHour"), this);
    auto* folio = tileLabel(receipt_texts::folio(receipt), QStringLiteral("receiptTileFolio"), this);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    layout->addWidget(folio);

    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT tapped(m_receipt); });
}

void ReceiptTile::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    setProperty("selected", selected);
    setAutoFillBackground(selected);
    setBackgroundRole(selected ? QPalette::Highlight : QPalette::Button);
    style()->unpolish(this);
    style()->polish(this);
}

QSize ReceiptTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

/*
 * A flat push button that shows its content through labels in a layout instead of the button's own
 * text. It keeps a copy of its receipt and turns a click into a tapped signal that carries it. A
 * click does not mark the tile: the selection comes from outside through setSelected, which
 * recolours the background and the icon.
 */
#include "features/cash_desk/receipts/presentation/receipt_tile.h"

#include "core/formats/money_format.h"
#include "core/money/cents.h"
#include "features/cash_desk/receipts/domain/receipt_amounts.h"
#include "features/cash_desk/receipts/domain/receipt_texts.h"
#include "ui/theme/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* receiptLabel(const QString& text, const QString& objectName, QWidget* parent)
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
    // The button keeps no checked state that a click could flip; m_selected alone tells whether it
    // is marked.
    setCheckable(false);

    // The member must be set before paintIcon, which draws into it.
    auto* icon = m_icon = new QLabel(this);
    paintIcon();
    // This is the sum of the lines, whatever the payments come to.
    const double total = money::fromCents(receipt_amounts::linesTotalCents(receipt));
    auto* title = receiptLabel(formatShortestMoney(total), QStringLiteral("receiptTileTotal"), this);
    auto* subtitle = receiptLabel(receipt_texts::closingHour(receipt), QStringLiteral("receiptTileHour"), this);
    auto* folio = receiptLabel(receipt_texts::folio(receipt), QStringLiteral("receiptTileFolio"), this);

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
    // The list calls this for its tiles on every refresh; the early return spares the unchanged
    // ones a new styling pass.
    if (m_selected == selected)
        return;
    m_selected = selected;
    setProperty("selected", selected);
    setAutoFillBackground(selected);
    setBackgroundRole(selected ? QPalette::Highlight : QPalette::Button);
    paintIcon();
    // Qt does not apply style sheet rules anew when a dynamic property changes. Taking the style
    // off and putting it on again makes rules on "selected" take effect.
    style()->unpolish(this);
    style()->polish(this);
}

// The icon takes the colour of the texts beside it, on the highlight too.
void ReceiptTile::paintIcon()
{
    const QColor ink = palette().color(m_selected ? QPalette::HighlightedText : QPalette::WindowText);
    m_icon->setPixmap(iconFromGlyph(AppIcon::receipt, ink, 24).pixmap(24, 24));
}

// A push button measures its own text and icon, and this one has neither. The layout's hint makes
// room for the labels.
QSize ReceiptTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

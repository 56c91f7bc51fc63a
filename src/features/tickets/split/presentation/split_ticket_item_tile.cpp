/*
 * Shows one item as a row whose tick is decided from outside. A click on the box or a tap on the
 * row ends in toggle, which reports the current tick through the callback and changes nothing
 * here. The owner answers with setSelected, the one place that alters the tick after construction.
 */
#include "features/tickets/split/presentation/split_ticket_item_tile.h"

#include "ui/widgets/touch_check_box.h"
#include "features/tickets/split/presentation/split_ticket_amounts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

SplitTicketItemTile::SplitTicketItemTile(const SplitTicketItem& item, bool selected, bool active,
                                         std::function<void(bool wasSelected)> onToggle, QWidget* parent)
    : QWidget(parent), m_item(item), m_selected(selected), m_active(active), m_onToggle(std::move(onToggle))
{
    setObjectName(QStringLiteral("splitItem"));
    m_check = new TouchCheckBox(this);
    m_check->setObjectName(QStringLiteral("splitItemCheck"));
    m_check->setChecked(selected);
    m_check->setEnabled(active);
    auto* title = new QLabel(item.name + QStringLiteral(" x ") + split_amounts::quantityText(item.quantity), this);
    title->setObjectName(QStringLiteral("splitItemTitle"));
    title->setWordWrap(true);
    title->setTextFormat(Qt::PlainText);
    auto* total = new QLabel(split_amounts::amountText(item.totalCents()), this);
    total->setObjectName(QStringLiteral("splitItemTotal"));

    auto* row = new QHBoxLayout;
    row->addWidget(m_check);
    row->addWidget(title, 1);
    row->addWidget(total);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 0);
    layout->addLayout(row);
    layout->addWidget(divider);

    connect(m_check, &QCheckBox::clicked, this, [this] {
        // The state decides the tick; the click only asks for the change.
        m_check->setChecked(m_selected);
        toggle();
    });
}

void SplitTicketItemTile::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the release comes back to the row.
    event->accept();
}

void SplitTicketItemTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the row cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
    QWidget::mouseReleaseEvent(event);
}

void SplitTicketItemTile::setSelected(bool selected)
{
    m_selected = selected;
    m_check->setChecked(selected);
}

void SplitTicketItemTile::toggle()
{
    // An inactive row ignores taps too, not just its disabled box.
    if (m_active && m_onToggle)
        m_onToggle(m_selected);
}

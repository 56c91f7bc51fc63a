/*
 * Builds the scrollable list of one draft's items inside the split editor. The constructor reads
 * the controller's state once to decide which tiles are ticked and whether they react, and the
 * tiles report taps back to the controller. Later tick changes come through showSelection, which
 * updates the existing tiles and leaves the rest of the list as it was built.
 */
#include "features/tickets/split/presentation/split_ticket_items_list.h"

#include "features/tickets/split/presentation/split_ticket_amounts.h"
#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "features/tickets/split/presentation/split_ticket_item_tile.h"
#include "ui/widgets/touch_scrolling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel* boldLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    return label;
}

} // namespace

SplitTicketItemsList::SplitTicketItemsList(const SplitTicketDraft& draft, SplitTicketController& controller,
                                           QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("splitItemsList"));
    setWidgetResizable(true);
    TouchScrolling::enable(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const SplitTicketState& state = controller.state();
    // Fixed for the life of these tiles: showSelection changes ticks only, so the list must be
    // built again when a save starts or ends, or when the draft becomes a created ticket.
    const bool active = state.saveStatus != BlocDataStatus::loading && !state.isCreated(draft.number);
    QPointer<SplitTicketController> target(&controller);
    for (const SplitTicketItem& item : draft.items) {
        const bool selected = state.selectedItems.contains(item);
        // The item is captured by value because draft is only a reference, and the controller
        // through a QPointer, which turns null once the controller is deleted.
        auto toggle = [target, item](bool wasSelected) {
            if (!target)
                return;
            if (wasSelected)
                target->deselectItem(item);
            else
                target->selectItem(item);
        };
        layout->addWidget(new SplitTicketItemTile(item, selected, active, toggle, content));
    }
    if (!draft.items.isEmpty()) {
        auto* total = new QHBoxLayout;
        total->setContentsMargins(8, 8, 8, 8);
        total->addWidget(boldLabel(QStringLiteral("Total"), QStringLiteral("splitTotalLabel"), content));
        total->addStretch();
        total->addWidget(boldLabel(split_amounts::amountText(draft.totalCents()), QStringLiteral("splitDraftTotal"),
                                   content));
        layout->addLayout(total);
    }
    layout->addStretch();
    setWidget(content);
}

void SplitTicketItemsList::showSelection(const QList<SplitTicketItem>& selected)
{
    // Direct children suffice because the constructor gives the tiles the content widget as their
    // parent.
    for (SplitTicketItemTile* tile : widget()->findChildren<SplitTicketItemTile*>(QString(), Qt::FindDirectChildrenOnly))
        tile->setSelected(selected.contains(tile->item()));
}

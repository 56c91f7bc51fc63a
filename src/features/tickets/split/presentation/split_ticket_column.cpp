/*
 * Builds one draft's card from the controller's state and turns its clicks into controller calls,
 * except for editing, which goes to the onEdit callback. The busy and created flags are read once,
 * in the constructor; afterwards showSelection refreshes only the ticks and the move button. A
 * change to the drafts or to the save status therefore needs a new column.
 */
#include "features/tickets/split/presentation/split_ticket_column.h"

#include "features/tickets/split/presentation/split_ticket_controller.h"
#include "features/tickets/split/presentation/split_ticket_header.h"
#include "features/tickets/split/presentation/split_ticket_items_list.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Up to 450 wide a column takes 0.8 of the window, from 451 to 730 half, and above that 0.3: a
// window of 1000 gives a column of 300.
double SplitTicketColumn::widthShare(int windowWidth)
{
    if (windowWidth < 451)
        return 0.8;
    if (windowWidth <= 730)
        return 0.5;
    return 0.3;
}

SplitTicketColumn::SplitTicketColumn(const SplitTicketDraft& draft, SplitTicketController& controller,
                                     std::function<void(int)> onEdit, QWidget* parent)
    : QFrame(parent), m_number(draft.number)
{
    setObjectName(QStringLiteral("splitColumn%1").arg(draft.number));
    setFrameShape(QFrame::StyledPanel);
    const SplitTicketState& state = controller.state();
    const bool busy = state.saveStatus == BlocDataStatus::loading;
    auto* header = new SplitTicketHeader(draft, busy, state.isCreated(draft.number), this);
    auto* items = m_items = new SplitTicketItemsList(draft, controller, this);
    m_moveHere = new QPushButton(QStringLiteral("MOVER AQUÍ"), this);
    m_moveHere->setObjectName(QStringLiteral("moveHereButton"));
    m_moveHere->setProperty("posRole", QStringLiteral("filledButton"));
    // The controller decides this, so the button is off while a save runs, for a created draft,
    // and when no ticked item comes from another draft.
    m_moveHere->setEnabled(controller.canMoveTo(draft.number));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(items, 1);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(16, 8, 16, 8);
    buttonRow->addWidget(m_moveHere);
    layout->addLayout(buttonRow);

    // The click handlers keep a guarded pointer to the controller and a copy of the number,
    // because the draft is only a reference that need not outlive this constructor.
    QPointer<SplitTicketController> target(&controller);
    const int number = draft.number;
    connect(header->addButton(), &QToolButton::clicked, this, [target] {
        if (target)
            target->addTicket();
    });
    connect(header->editButton(), &QToolButton::clicked, this, [onEdit = std::move(onEdit), number] {
        if (onEdit)
            onEdit(number);
    });
    connect(m_moveHere, &QPushButton::clicked, this, [target, number] {
        if (target)
            target->moveSelectedTo(number);
    });
}

void SplitTicketColumn::showSelection(const SplitTicketController& controller)
{
    m_items->showSelection(controller.state().selectedItems);
    // Recomputed with every tick, since ticking an item of this same draft gives nothing to move
    // here.
    m_moveHere->setEnabled(controller.canMoveTo(m_number));
}

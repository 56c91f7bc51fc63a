/*
 * Draws the open tickets as cards in a scroll area and rebuilds them only when needed. render()
 * sums up what the cards depend on and compares it with the last time: if equal, the existing
 * cards are refreshed, otherwise a new content widget is filled through addSection(). Taps and
 * ticks on the cards are passed on as signals carrying the ticket; the list changes no state
 * itself.
 */
#include "features/tickets/presentation/open_tickets/open_tickets_list.h"

#include "features/tickets/presentation/open_tickets/open_ticket_card.h"
#include "ui/theme/breakpoints.h"
#include "ui/widgets/touch_scrolling.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OpenTicketsList::OpenTicketsList(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("openTicketsList"));
    setWidgetResizable(true);
    TouchScrolling::enable(this);
    setFrameShape(QFrame::NoFrame);
}

void OpenTicketsList::render(const OpenTicketsState& state, const Employee& employee, const QDateTime& now)
{
    // The others' tickets are hidden unless the state already shows all or the employee's role
    // allows managing them.
    const bool locked = !state.showAll && !employee.allows(RolePermission::manageOpenTickets);
    // The selection is left out on purpose of this key, since a tick alone needs no new cards.
    // While locked, others stays empty, so changes among the hidden tickets cause no rebuild.
    const Shown shown{.mine = state.myTickets,
                      .others = locked ? QList<Ticket>() : state.otherTickets,
                      .othersLocked = locked,
                      .wide = Breakpoints::isWiderThan(this, Breakpoints::compact)};
    // Before the first call m_shown is empty and equals nothing, so the cards are built.
    if (m_shown == shown) {
        for (OpenTicketCard* card : std::as_const(m_cards))
            card->refresh(state.selectedTickets.contains(card->ticket()), now);
        return;
    }
    m_shown = shown;
    // These are plain pointers to cards about to be deleted, so they must be dropped before
    // anything can refresh them.
    m_cards.clear();
    // A fresh content widget. The old cards go once the event that changed
    // the state is over: the tick box that started it may still be running.
    if (QWidget* old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_content = new QWidget;
    m_rows = new QVBoxLayout(m_content);
    if (!state.myTickets.isEmpty())
        addSection(QStringLiteral("Mis Tickets"), QStringLiteral("myTicketsHeading"), state.myTickets, state, now);
    if (locked) {
        auto* unlock = new QPushButton(QStringLiteral("Ver Todos los Tickets"), m_content);
        unlock->setObjectName(QStringLiteral("showAllTicketsButton"));
        unlock->setProperty("posRole", QStringLiteral("textButton"));
        unlock->setAutoDefault(false);
        connect(unlock, &QPushButton::clicked, this, &OpenTicketsList::unlockRequested);
        m_rows->addWidget(unlock, 0, Qt::AlignLeft);
    } else {
        // This heading appears even when there are no other tickets, unlike the one for the
        // employee's own.
        addSection(QStringLiteral("Todos los Tickets"), QStringLiteral("allTicketsHeading"), state.otherTickets, state,
                   now);
    }
    m_rows->addStretch();
    // The content is handed over once its layout is filled; from here on the scroll area owns it.
    setWidget(m_content);
}

// Appends to m_content and m_rows, so render() must have created both before calling this.
void OpenTicketsList::addSection(const QString& heading, const QString& name, const QList<Ticket>& tickets,
                                 const OpenTicketsState& state, const QDateTime& now)
{
    auto* title = new QLabel(heading, m_content);
    title->setObjectName(name);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_rows->addWidget(title);
    const bool wide = Breakpoints::isWiderThan(this, Breakpoints::compact);
    for (qsizetype i = 0; i < tickets.size(); ++i) {
        // The lambdas below capture this copy, so their signals do not depend on the list passed
        // in, which may be gone by then.
        const Ticket ticket = tickets.at(i);
        auto* card = new OpenTicketCard(ticket, state.selectedTickets.contains(ticket), now, wide,
                                        i == tickets.size() - 1, m_content);
        connect(card, &OpenTicketCard::tapped, this, [this, ticket] { Q_EMIT ticketTapped(ticket); });
        connect(card, &OpenTicketCard::tickChanged, this,
                [this, ticket](bool ticked) { Q_EMIT ticketTicked(ticket, ticked); });
        m_rows->addWidget(card);
        m_cards.append(card);
    }
}

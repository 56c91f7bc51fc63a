#pragma once

#include "features/tickets/presentation/open_tickets/open_tickets_state.h"
#include "model/staff/employee.h"

#include <QScrollArea>

class OpenTicketCard;
class QVBoxLayout;

// The two sections of the open-tickets screen: the employee's own tickets,
// then the others' (or the way to unlock them with a PIN).
class OpenTicketsList : public QScrollArea {
    Q_OBJECT
public:
    explicit OpenTicketsList(QWidget* parent = nullptr);

    // Shows the state, measuring the ages to now. The same tickets in the
    // same sections keep their cards, only their ticks and ages change;
    // other tickets get every card built again.
    void render(const OpenTicketsState& state, const Employee& employee, const QDateTime& now);

Q_SIGNALS:
    void ticketTapped(const Ticket& ticket);
    void ticketTicked(const Ticket& ticket, bool ticked);
    void unlockRequested();

private:
    void addSection(const QString& heading, const QString& name, const QList<Ticket>& tickets,
                    const OpenTicketsState& state, const QDateTime& now);

    // What the cards were built for.
    struct Shown {
        QList<Ticket> mine;
        QList<Ticket> others;
        bool othersLocked = false;
        bool wide = false;
        bool operator==(const Shown&) const = default;
    };

    std::optional<Shown> m_shown;
    QList<OpenTicketCard*> m_cards;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

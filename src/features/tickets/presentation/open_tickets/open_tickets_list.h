#pragma once

#include "features/tickets/presentation/open_tickets/open_tickets_state.h"
#include "model/staff/employee.h"

#include <QScrollArea>

class QVBoxLayout;

// The two sections of the open-tickets screen: the employee's own tickets,
// then the others' (or the way to unlock them with a PIN).
class OpenTicketsList : public QScrollArea {
    Q_OBJECT
public:
    explicit OpenTicketsList(QWidget* parent = nullptr);

    // Rebuilds every card, measuring the ages to now.
    void render(const OpenTicketsState& state, const Employee& employee, const QDateTime& now);

Q_SIGNALS:
    void ticketTapped(const Ticket& ticket);
    void ticketTicked(const Ticket& ticket, bool ticked);
    void unlockRequested();

private:
    void addSection(const QString& heading, const QString& name, const QList<Ticket>& tickets,
                    const OpenTicketsState& state, const QDateTime& now);

    QWidget* m_content = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

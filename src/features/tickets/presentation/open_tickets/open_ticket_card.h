#pragma once

#include "model/tickets/ticket.h"

#include <QFrame>

class QCheckBox;
class QLabel;

// One open ticket: a tick box for the group actions and a tappable area
// with its name, comments, age, employee and amount.
class OpenTicketCard : public QFrame {
    Q_OBJECT
public:
    // now: the moment the age is measured to; wide: employee and amount
    // side by side; last: no divider below.
    OpenTicketCard(const Ticket& ticket, bool ticked, const QDateTime& now, bool wide, bool last,
                   QWidget* parent = nullptr);

    const Ticket& ticket() const { return m_ticket; }

    // Another state of the screen: the tick as it holds it, the age measured again.
    void refresh(bool ticked, const QDateTime& now);

    // "$ 37.50"
    static QString amountText(const Ticket& ticket);

Q_SIGNALS:
    void tapped();
    // The box was changed by the operator; ticked is the new value.
    void tickChanged(bool ticked);

private:
    Ticket m_ticket;
    QCheckBox* m_check;
    QLabel* m_age;
};

#pragma once

#include "model/tickets/ticket.h"

#include <QList>
#include <QWidget>

#include <memory>

class CombineTicketsController;
class QButtonGroup;
class QProgressBar;
class QPushButton;
class RequestHold;

// The open tickets that can receive the tickets being moved (those are
// never offered), and "Mover ticket".
class CombineTicketsView : public QWidget {
    Q_OBJECT
public:
    CombineTicketsView(std::shared_ptr<CombineTicketsController> controller, QList<qint64> ticketIds,
                       QList<Ticket> openTickets, QWidget* parent = nullptr);
    ~CombineTicketsView() override;

    CombineTicketsController& controller() const { return *m_controller; }
    // Held while the move runs; the page adds its way back to it.
    RequestHold* hold() const { return m_hold; }

Q_SIGNALS:
    // The back office combined the tickets.
    void moved();
    // A move failed and a ticket it names is no longer open.
    void ticketsGone();

private:
    void stateChanged();

    std::shared_ptr<CombineTicketsController> m_controller;
    QList<qint64> m_ticketIds;
    QList<Ticket> m_targets;
    QButtonGroup* m_group = nullptr;
    QPushButton* m_move = nullptr;
    QProgressBar* m_progress = nullptr;
    RequestHold* m_hold = nullptr;
};

#pragma once

#include "features/tickets/presentation/open_tickets/open_tickets_hooks.h"
#include "model/enums/status_enums.h"

#include <QWidget>

#include <memory>

class OpenTicketsController;
class OpenTicketsListPanel;
class QToolButton;
class RequestHold;

// The open-tickets screen: the app bar with the group actions on the ticked
// tickets (delete, move, assign), the list panel, and the listener that
// reloads and tells the kitchen once cancellations are confirmed.
class OpenTicketsView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDeleteQuestion =
        QStringLiteral("¿Estás seguro de querer eliminar los tickets seleccionados?");

    OpenTicketsView(std::shared_ptr<OpenTicketsController> controller, OpenTicketsHooks hooks,
                    QWidget* parent = nullptr);
    ~OpenTicketsView() override;

    OpenTicketsController& controller() const { return *m_controller; }
    // Loads the list for the current employee and restaurant.
    void reload();

Q_SIGNALS:
    void ticketChosen(const Ticket& ticket);
    void backRequested();

private:
    void stateChanged();
    void askToDelete();
    void openMove();
    void openAssign();
    void announceCancelled(const QList<Ticket>& tickets);

    std::shared_ptr<OpenTicketsController> m_controller;
    OpenTicketsHooks m_hooks;
    OpenTicketsListPanel* m_panel = nullptr;
    QWidget* m_actions = nullptr;
    BlocDataStatus m_lastActionStatus = BlocDataStatus::initial;
    RequestHold* m_hold = nullptr;
};

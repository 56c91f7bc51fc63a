#pragma once

#include "features/tickets/presentation/open_tickets/open_tickets_state.h"
#include "model/staff/employee.h"

#include <QWidget>

class OpenTicketsList;
class QActionGroup;
class QMenu;
class QStackedWidget;
class QToolButton;

// The sort menu and the search box over the list of open tickets (or a
// progress indicator while a load or a deletion runs).
class OpenTicketsListPanel : public QWidget {
    Q_OBJECT
public:
    explicit OpenTicketsListPanel(QWidget* parent = nullptr);

    OpenTicketsList* list() const { return m_list; }
    void render(const OpenTicketsState& state, const Employee& employee, const QDateTime& now);

Q_SIGNALS:
    void searchChanged(const QString& text);
    void orderChosen(TicketsTableOrder order);

private:
    QToolButton* m_sortButton = nullptr;
    QMenu* m_sortMenu = nullptr;
    QList<QAction*> m_orderActions;
    QStackedWidget* m_area = nullptr;
    OpenTicketsList* m_list = nullptr;
};

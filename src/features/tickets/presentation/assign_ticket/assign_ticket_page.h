#pragma once

#include <QWidget>

class AssignTicketView;

// The page of "/assign-ticket": closes with true once the tickets were
// handed over, with nothing when left by its back arrow.
class AssignTicketPage : public QWidget {
    Q_OBJECT
public:
    explicit AssignTicketPage(AssignTicketView* view, QWidget* parent = nullptr);

    AssignTicketView* view() const { return m_view; }

private:
    AssignTicketView* m_view;
    bool m_transferred = false;
};

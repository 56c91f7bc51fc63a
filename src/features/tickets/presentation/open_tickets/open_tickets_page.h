#pragma once

#include <QWidget>

class OpenTicketsView;

// The page of "/tickets": closes with the tapped Ticket, or with nothing
// when left by its back arrow.
class OpenTicketsPage : public QWidget {
    Q_OBJECT
public:
    explicit OpenTicketsPage(OpenTicketsView* view, QWidget* parent = nullptr);

    OpenTicketsView* view() const { return m_view; }

private:
    OpenTicketsView* m_view;
};

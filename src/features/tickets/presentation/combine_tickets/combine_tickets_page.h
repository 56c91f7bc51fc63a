#pragma once

#include <QWidget>

class CombineTicketsView;

// The page of "/combine-ticket", "Mover a...": closes with true once the
// tickets were moved, with nothing when left by its back arrow.
class CombineTicketsPage : public QWidget {
    Q_OBJECT
public:
    explicit CombineTicketsPage(CombineTicketsView* view, QWidget* parent = nullptr);

    CombineTicketsView* view() const { return m_view; }

private:
    CombineTicketsView* m_view;
    bool m_moved = false;
};

#pragma once

#include <QScrollArea>

#include <functional>

class SplitTicketController;
struct SplitTicketDraft;

// The items of one draft, one tile each, and their "Total" when there is
// any item.
class SplitTicketItemsList : public QScrollArea {
    Q_OBJECT
public:
    SplitTicketItemsList(const SplitTicketDraft& draft, SplitTicketController& controller,
                         QWidget* parent = nullptr);

    // Ticks the tiles of the given items and unticks the others.
    void showSelection(const QList<SplitTicketItem>& selected);
};

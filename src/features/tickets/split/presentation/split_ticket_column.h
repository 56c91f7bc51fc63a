#pragma once

#include <QFrame>

#include <functional>

class QPushButton;
class SplitTicketController;
class SplitTicketHeader;
class SplitTicketItemsList;
struct SplitTicketDraft;

// One draft as a card: its header, its items and "MOVER AQUÍ", which moves
// the ticked items of other drafts into it.
class SplitTicketColumn : public QFrame {
    Q_OBJECT
public:
    // The share of the window's width a column takes at that window width.
    static double widthShare(int windowWidth);

    SplitTicketColumn(const SplitTicketDraft& draft, SplitTicketController& controller,
                      std::function<void(int draftNumber)> onEdit, QWidget* parent = nullptr);

    int number() const { return m_number; }
    QPushButton* moveHereButton() const { return m_moveHere; }

    // Another tick: the items' boxes and whether anything can move here.
    void showSelection(const SplitTicketController& controller);

private:
    int m_number;
    QPushButton* m_moveHere;
    SplitTicketItemsList* m_items;
};

#pragma once

#include <QWidget>

class QToolButton;
struct SplitTicketDraft;

// A draft's name in bold with its "add" and "edit" buttons, and a divider.
class SplitTicketHeader : public QWidget {
    Q_OBJECT
public:
    // created: the draft's ticket exists on the back office already.
    SplitTicketHeader(const SplitTicketDraft& draft, bool busy, bool created, QWidget* parent = nullptr);

    QToolButton* addButton() const { return m_add; }
    QToolButton* editButton() const { return m_edit; }

private:
    QToolButton* m_add;
    QToolButton* m_edit;
};

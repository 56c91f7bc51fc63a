#pragma once

#include "features/tickets/split/domain/split_ticket_item.h"

#include <QWidget>

#include <functional>

class QCheckBox;

// One item of a draft: a checkbox, "name x quantity" and the line total.
// The checkbox and a tap on the row both toggle the item.
class SplitTicketItemTile : public QWidget {
    Q_OBJECT
public:
    // onToggle is told whether the item was ticked when it was toggled.
    SplitTicketItemTile(const SplitTicketItem& item, bool selected, bool active,
                        std::function<void(bool wasSelected)> onToggle, QWidget* parent = nullptr);

    const SplitTicketItem& item() const { return m_item; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void toggle();

    SplitTicketItem m_item;
    bool m_selected;
    bool m_active;
    std::function<void(bool wasSelected)> m_onToggle;
    QCheckBox* m_check;
};

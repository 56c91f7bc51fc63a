#pragma once

#include "features/tickets/split/presentation/split_ticket_state.h"

#include <QWidget>

#include <memory>
#include <optional>

class QProgressBar;
class QPushButton;
class SplitTicketColumn;
class QScrollArea;
class RequestHold;
class SplitTicketController;

// The split editor: an app bar with the way back and "GUARDAR", and a
// scrolling row with one column per draft. Leaving always asks first; a
// successful save closes the screen with true.
class SplitTicketView : public QWidget {
    Q_OBJECT
public:
    SplitTicketView(std::shared_ptr<SplitTicketController> controller, qint64 ticketId, QWidget* parent = nullptr);

    SplitTicketController* controller() const { return m_controller.get(); }

    // The back arrow's and the keyboard's back: asks before leaving; refused
    // while the split is being saved, whose outcome the sale screen needs.
    void requestLeave();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the columns show; they are built again only when it changes.
    struct ColumnsInput {
        QList<SplitTicketDraft> tickets;
        QList<SplitTicketItem> selected;
        bool busy = false;
        QList<int> created;
        bool operator==(const ColumnsInput&) const = default;
    };

    void stateChanged();
    void renderColumns();
    // The columns of the drafts that changed are built again, the others
    // only show the new ticks; drafts added get columns at the end.
    void updateColumns(const ColumnsInput& shown, const ColumnsInput& input);
    SplitTicketColumn* makeColumn(const SplitTicketDraft& draft);
    void sizeColumns();
    void leave(const QVariant& result);

    std::shared_ptr<SplitTicketController> m_controller;
    qint64 m_ticketId;
    QPushButton* m_save;
    QProgressBar* m_saving;
    QScrollArea* m_scroll;
    RequestHold* m_hold;
    QWidget* m_row = nullptr;
    std::optional<ColumnsInput> m_shown;
    QList<SplitTicketColumn*> m_columns;
    bool m_closing = false;
};

#pragma once

#include "core/state/controller.h"
#include "features/tickets/split/domain/usecases/move_and_create_tickets.h"
#include "features/tickets/split/presentation/split_ticket_state.h"
#include "model/tickets/order_item.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>

// The split editor of one ticket; the registry builds a new one each time
// the editor opens.
class SplitTicketController : public Controller<SplitTicketState> {
    Q_OBJECT
public:
    static inline const QString kUnsentLinesText =
        QStringLiteral("El ticket tiene productos sin guardar. Guarda el ticket antes de dividirlo.");

    explicit SplitTicketController(MoveAndCreateTickets moveAndCreate, QObject* parent = nullptr);

    void initialize(const Ticket& ticket, qint64 restaurantId, const QList<OrderItem>& lines);

    void selectItem(const SplitTicketItem& item);
    void deselectItem(const SplitTicketItem& item);
    void moveSelectedTo(int draftNumber);
    void addTicket();

    void startEdit(int draftNumber);
    void nameChanged(const QString& text);
    void commentsChanged(const QString& text);
    void submitEdit();
    void applyEdit(int draftNumber);

    QCoro::Task<void> saveSplit(qint64 ticketId);

    // Whether "move here" has anything to move into that draft.
    bool canMoveTo(int draftNumber) const;

private:
    QString failureText(const QString& message) const;

    MoveAndCreateTickets m_moveAndCreate;
};

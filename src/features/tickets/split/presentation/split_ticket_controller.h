#pragma once

#include "core/state/controller.h"
#include "features/tickets/split/domain/usecases/move_and_create_tickets.h"
#include "features/tickets/split/domain/usecases/read_split_ticket.h"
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

    // The back office's ticket differs from the one the editor was built on.
    static inline const QString kChangedText =
        QStringLiteral("El ticket cambió en el back office: se muestra como está ahora. Revisa la división y vuelve "
                       "a guardar.");

    SplitTicketController(MoveAndCreateTickets moveAndCreate, ReadSplitTicket readTicket, QObject* parent = nullptr);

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
    // The editor built anew on the ticket as the back office holds it.
    void showHeld(const Ticket& ticket, const QString& message);
    // Whether the back office's ticket holds what the drafts not made yet do.
    bool holdsTheDrafts(const Ticket& ticket) const;

    MoveAndCreateTickets m_moveAndCreate;
    ReadSplitTicket m_readTicket;
    qint64 m_restaurantId = 0;
};

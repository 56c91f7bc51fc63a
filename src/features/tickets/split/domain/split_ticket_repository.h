#pragma once

#include "core/result/result.h"
#include "features/tickets/split/domain/split_ticket_draft.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>

// Moves lines of an open ticket into new tickets on the back office.
class SplitTicketRepository {
public:
    // Told the number of each draft once the back office has made its ticket.
    using CreatedHandler = std::function<void(int draftNumber)>;

    virtual ~SplitTicketRepository() = default;

    // Makes one new ticket for each draft after the first that holds items,
    // one after the other; the first failure ends the run, and the drafts
    // after it are not sent. Every draft made before it was reported to
    // created.
    virtual QCoro::Task<Result<Unit>> moveAndCreateTickets(qint64 ticketId, QList<SplitTicketDraft> drafts,
                                                           CreatedHandler created) = 0;
    // The ticket as the back office holds it now.
    virtual QCoro::Task<Result<Ticket>> readTicket(qint64 ticketId) = 0;
};

#pragma once

#include "features/sales/domain/ticket_draft.h"
#include "model/cash/shift.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>

#include <optional>

// The ticket requests of the sale screen. Every operation throws
// ServerException for a refusal.
class SaleRemoteDataSource {
public:
    virtual ~SaleRemoteDataSource() = default;

    // Creates the ticket with all the draft's lines; the new ticket's id.
    virtual QCoro::Task<qint64> postTicket(TicketDraft draft) = 0;
    // Updates the ticket's header.
    virtual QCoro::Task<void> putTicket(TicketDraft draft, qint64 ticketId) = 0;
    // Adds the lines to the ticket (an empty list too).
    virtual QCoro::Task<void> postTicketItems(qint64 ticketId, QList<OrderItem> lines) = 0;
    virtual QCoro::Task<Ticket> getTicket(qint64 ticketId) = 0;
    // The restaurant's open tickets, as the back office lists them.
    virtual QCoro::Task<QList<Ticket>> getOpenTickets(qint64 restaurantId) = 0;
    // Any 2xx answer is a cancellation.
    virtual QCoro::Task<void> cancelSaleTicket(qint64 ticketId) = 0;
    // The ticket's status as the back office gives it ("OPEN", "CANCELLED"...).
    virtual QCoro::Task<QString> ticketStatus(qint64 ticketId) = 0;

    // Opens a shift of the terminal; the new shift's id. The refusal's text
    // is the answer's "error".
    virtual QCoro::Task<qint64> createShiftRequest(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                   double startAmount) = 0;
    // The refusal's text is the answer's "message".
    virtual QCoro::Task<Shift> fetchShift(qint64 shiftId) = 0;
    // The id of the terminal's open shift; none when it has none.
    virtual QCoro::Task<std::optional<qint64>> fetchOpenShiftId(qint64 tpvId) = 0;
};

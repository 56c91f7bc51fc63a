/*
 * Declares the open-tickets operations that run over the network, behind the interface that the
 * repository holds. The methods share one ApiClient and keep no other state between calls.
 */
#pragma once

#include "features/tickets/data/open_tickets_remote_data_source.h"

#include <memory>

class ApiClient;

class OpenTicketsRemoteDataSourceImpl : public OpenTicketsRemoteDataSource {
public:
    // Thrown by cancelOpenTicket for a status outside 200 to 299. Being static inline, it can be
    // defined in the header and still be one object for the program.
    static inline const QString kCancelError = QStringLiteral("Error al cancelar la cuenta");

    explicit OpenTicketsRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<QList<Ticket>> fetchOpenTickets(qint64 restaurantId) override;
    // Any 2xx answer is a cancellation.
    QCoro::Task<void> cancelOpenTicket(qint64 ticketId) override;
    QCoro::Task<void> removeTicketItem(qint64 itemId) override;
    QCoro::Task<Ticket> fetchTicket(qint64 ticketId) override;
    QCoro::Task<void> assignTicket(qint64 ticketId, qint64 employeeId) override;
    // Any answer up to 299 is a move.
    QCoro::Task<void> combineTickets(QList<qint64> ticketIds, qint64 destinationId) override;
    QCoro::Task<QString> ticketStatus(qint64 ticketId) override;

private:
    std::shared_ptr<ApiClient> m_api;
};

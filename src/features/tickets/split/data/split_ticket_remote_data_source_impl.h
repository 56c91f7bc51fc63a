/*
 * Implements the split's remote calls on a shared API client, with the request body built by a
 * static function that needs neither client nor network.
 */
#pragma once

#include "features/tickets/split/data/split_ticket_remote_data_source.h"

#include <QJsonObject>

#include <memory>

class ApiClient;

class SplitTicketRemoteDataSourceImpl : public SplitTicketRemoteDataSource {
public:
    explicit SplitTicketRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<void> moveAndCreateTicket(qint64 ticketId, SplitTicketDraft draft) override;
    QCoro::Task<Ticket> fetchTicket(qint64 ticketId) override;
    QCoro::Task<QList<Ticket>> fetchOpenTickets(qint64 restaurantId) override;

    // The request's body: the draft's items as they are given.
    static QJsonObject requestBody(qint64 ticketId, const SplitTicketDraft& draft);

private:
    // Must not be null, since the three calls use it without a check.
    std::shared_ptr<ApiClient> m_api;
};

/*
 * Passes the merging of tickets into a destination ticket on to the shared repository, moving the
 * id list along and returning its Result unchanged.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class CombineTickets {
public:
    explicit CombineTickets(std::shared_ptr<OpenTicketsRepository> repository) : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<Unit>> operator()(QList<qint64> ticketIds, qint64 destinationId) const
    {
        return m_repository->combineTickets(std::move(ticketIds), destinationId);
    }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};

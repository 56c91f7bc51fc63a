/*
 * Passes a list of ticket ids on to the shared repository and returns those the back office still
 * reports as open, or a failure.
 */
#pragma once

#include "core/tickets/open_tickets_repository.h"

#include <memory>

class StillOpenTickets {
public:
    explicit StillOpenTickets(std::shared_ptr<OpenTicketsRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<QList<qint64>>> operator()(QList<qint64> ticketIds) const
    {
        return m_repository->stillOpen(std::move(ticketIds));
    }

private:
    std::shared_ptr<OpenTicketsRepository> m_repository;
};

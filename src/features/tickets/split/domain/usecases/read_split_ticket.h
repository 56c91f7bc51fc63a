/*
 * Reads one ticket through the shared repository and returns its task as it is, so a failure
 * arrives inside the Result.
 */
#pragma once

#include "features/tickets/split/domain/split_ticket_repository.h"

#include <memory>

class ReadSplitTicket {
public:
    explicit ReadSplitTicket(std::shared_ptr<SplitTicketRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Ticket>> operator()(qint64 ticketId) const { return m_repository->readTicket(ticketId); }

private:
    std::shared_ptr<SplitTicketRepository> m_repository;
};

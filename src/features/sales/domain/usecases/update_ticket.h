/*
 * Sends a draft to the repository to update an existing ticket; the target is the separate
 * ticketId, as the draft carries none.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class UpdateTicket {
public:
    explicit UpdateTicket(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Ticket>> operator()(TicketDraft draft, qint64 ticketId) const
    {
        return m_repository->updateTicket(std::move(draft), ticketId);
    }

private:
    std::shared_ptr<SaleRepository> m_repository;
};

/*
 * Passes a draft to the repository to become a new ticket, moving it along so its lines are not
 * copied again.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class CreateTicket {
public:
    explicit CreateTicket(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Ticket>> operator()(TicketDraft draft) const
    {
        return m_repository->createTicket(std::move(draft));
    }

private:
    std::shared_ptr<SaleRepository> m_repository;
};

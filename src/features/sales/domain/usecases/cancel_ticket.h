/*
 * Forwards the cancelling of a ticket to the repository and hands back its task; the repository
 * pointer must not be null.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class CancelTicket {
public:
    explicit CancelTicket(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 ticketId) const { return m_repository->cancelSaleTicket(ticketId); }

private:
    std::shared_ptr<SaleRepository> m_repository;
};

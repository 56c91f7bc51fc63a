/*
 * Reads the delivery methods through the repository, which this object co-owns and which must be
 * set before the first call.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

class GetDeliveryMethods {
public:
    explicit GetDeliveryMethods(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Result<QList<DeliveryMethod>>> operator()() const { return m_repository->getDeliveryMethods(); }

private:
    std::shared_ptr<SaleRepository> m_repository;
};

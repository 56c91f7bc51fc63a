/*
 * Forwards the opening of a shift to the repository, adding no check of its own. The three ids
 * share one type, so swapped arguments would still compile: keep the order employee, restaurant,
 * tpv.
 */
#pragma once

#include "features/sales/domain/sale_repository.h"

#include <memory>

// Opens the terminal's shift from the sale screen.
class OpenShiftFromSale {
public:
    explicit OpenShiftFromSale(std::shared_ptr<SaleRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                         double startAmount) const
    {
        return m_repository->openShiftAtSale(employeeId, restaurantId, tpvId, startAmount);
    }

private:
    std::shared_ptr<SaleRepository> m_repository;
};

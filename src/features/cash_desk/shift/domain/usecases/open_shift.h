/*
 * Forwards the four opening values unchanged to the shared repository; success may also mean that
 * an already open shift was taken over.
 */
#pragma once

#include "features/cash_desk/shift/domain/shift_repository.h"

#include <memory>

class OpenShift {
public:
    explicit OpenShift(std::shared_ptr<ShiftRepository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<Result<Unit>> operator()(qint64 employeeId, qint64 restaurantId, qint64 tpvId, double startAmount) const { return m_repository->openShift(employeeId, restaurantId, tpvId, startAmount); }

private:
    std::shared_ptr<ShiftRepository> m_repository;
};

/*
 * Implements the shift and cash flow requests on top of ApiClient. Its one field is the client
 * shared with it, so a call depends on its own arguments and on that client alone, with no result
 * cached here between calls.
 */
#pragma once

#include "features/cash_desk/shift/data/shift_remote_data_source.h"

#include <memory>

class ApiClient;

class ShiftRemoteDataSourceImpl : public ShiftRemoteDataSource {
public:
    explicit ShiftRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<Shift> fetchShift(qint64 shiftId) override;
    QCoro::Task<QList<CashFlow>> fetchShiftCashFlows(qint64 shiftId) override;
    QCoro::Task<QList<Shift>> fetchShiftsByTpv(qint64 tpvId) override;
    QCoro::Task<std::optional<qint64>> fetchOpenShiftId(qint64 tpvId) override;
    QCoro::Task<qint64> createShiftRequest(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                           double startAmount) override;
    QCoro::Task<qint64> endShiftRequest(ShiftClose close) override;
    QCoro::Task<CashFlow> createCashFlowRequest(QString comments, qint64 shiftId, CashFlowType type,
                                                double amount) override;
    QCoro::Task<CashFlow> deleteCashFlowRequest(qint64 id) override;

private:
    /* Shared ownership keeps the client alive as long as this source. */
    std::shared_ptr<ApiClient> m_api;
};

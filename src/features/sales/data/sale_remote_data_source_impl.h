/*
 * Implements the sale module's remote data source over one shared ApiClient. Each operation is a
 * QCoro task to be awaited, and it takes its arguments by value, so a coroutine owns its copies
 * across suspensions.
 */
#pragma once

#include "features/sales/data/sale_remote_data_source.h"

#include <memory>

/* A forward declaration is enough here: the class only holds and moves a shared_ptr to it. */
class ApiClient;

class SaleRemoteDataSourceImpl : public SaleRemoteDataSource {
public:
    explicit SaleRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<qint64> postTicket(TicketDraft draft) override;
    QCoro::Task<void> putTicket(TicketDraft draft, qint64 ticketId) override;
    QCoro::Task<void> postTicketItems(qint64 ticketId, QList<OrderItem> lines) override;
    QCoro::Task<Ticket> getTicket(qint64 ticketId) override;
    QCoro::Task<QList<Ticket>> getOpenTickets(qint64 restaurantId) override;
    QCoro::Task<void> cancelSaleTicket(qint64 ticketId) override;
    QCoro::Task<QString> ticketStatus(qint64 ticketId) override;
    QCoro::Task<qint64> createShiftRequest(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                           double startAmount) override;
    QCoro::Task<Shift> fetchShift(qint64 shiftId) override;
    QCoro::Task<std::optional<qint64>> fetchOpenShiftId(qint64 tpvId) override;

private:
    /* Shared ownership keeps the client alive at least as long as this object. */
    std::shared_ptr<ApiClient> m_api;
};

/*
 * Declares the HTTP side of closing a sale, whose only member is the API client, so what one call
 * learns reaches the next through the caller.
 */
#pragma once

#include "features/cash_desk/payment/data/payment_remote_data_source.h"

#include <memory>

class ApiClient;

class PaymentRemoteDataSourceImpl : public PaymentRemoteDataSource {
public:
    explicit PaymentRemoteDataSourceImpl(std::shared_ptr<ApiClient> api) : m_api(std::move(api)) {}

    QCoro::Task<void> addTicketItems(qint64 ticketId, QList<OrderItem> lines) override;
    /* Also called by closeTicketRequest, ahead of the close, for a ticket that was not created for
       the sale. */
    QCoro::Task<void> setTicketCustomer(qint64 ticketId, qint64 customerId) override;
    QCoro::Task<void> closeTicketRequest(UnclosedSale sale) override;
    QCoro::Task<qint64> createTicket(UnclosedSale sale) override;
    QCoro::Task<Receipt> getClosedTicket(qint64 ticketId) override;
    QCoro::Task<TicketOnServer> readTicket(qint64 ticketId) override;
    QCoro::Task<QList<Ticket>> openTickets(qint64 restaurantId) override;
    QCoro::Task<void> cancelTicket(qint64 ticketId) override;

private:
    /* Every request goes through it without a null check, so the constructor must be given a
       client. */
    std::shared_ptr<ApiClient> m_api;
};

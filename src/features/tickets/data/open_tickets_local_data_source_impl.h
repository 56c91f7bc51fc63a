/*
 * Declares the local side of the open tickets, which stores and reads back tickets and looks up
 * employees through one LocalStore. Ownership of the store is shared with its other holders.
 */
#pragma once

#include "features/tickets/data/open_tickets_local_data_source.h"

#include <memory>

class LocalStore;

class OpenTicketsLocalDataSourceImpl : public OpenTicketsLocalDataSource {
public:
    explicit OpenTicketsLocalDataSourceImpl(std::shared_ptr<LocalStore> store) : m_store(std::move(store)) {}

    QCoro::Task<void> replaceStoredTickets(QList<Ticket> tickets) override;
    QCoro::Task<QList<Ticket>> getStoredTickets() override;
    QCoro::Task<QList<Employee>> getEmployees(QString query) override;

private:
    std::shared_ptr<LocalStore> m_store;
};

/*
 * Declares the repository that joins the remote and local ticket sources behind the interface the
 * use cases call. Its methods return tasks of Result, so callers look at a value or a failure.
 */
#pragma once

#include "core/api/unsure_writes.h"
#include "core/tickets/open_tickets_repository.h"
#include "features/tickets/data/open_tickets_local_data_source.h"
#include "features/tickets/data/open_tickets_remote_data_source.h"

#include <memory>

class OpenTicketsRepositoryImpl : public OpenTicketsRepository {
public:
    OpenTicketsRepositoryImpl(std::shared_ptr<OpenTicketsRemoteDataSource> remote,
                              std::shared_ptr<OpenTicketsLocalDataSource> local)
        : m_remote(std::move(remote)), m_local(std::move(local))
    {
    }

    QCoro::Task<Result<QList<Ticket>>> refreshOpenTickets(qint64 restaurantId) override;
    QCoro::Task<Result<Unit>> deleteOpenTicket(qint64 ticketId) override;
    /* The item id alone identifies the line to delete; the ticket id is needed to check afterwards
       whether the line is gone. */
    QCoro::Task<Result<Unit>> removeTicketItem(qint64 ticketId, qint64 itemId) override;
    QCoro::Task<Result<QList<Employee>>> getEmployees(QString query) override;
    QCoro::Task<Result<Unit>> assignTicketsToEmployee(QList<qint64> ticketIds, qint64 employeeId) override;
    QCoro::Task<Result<Unit>> combineTickets(QList<qint64> ticketIds, qint64 destinationId) override;
    QCoro::Task<Result<QList<qint64>>> stillOpen(QList<qint64> ticketIds) override;

private:
    std::shared_ptr<OpenTicketsRemoteDataSource> m_remote;
    std::shared_ptr<OpenTicketsLocalDataSource> m_local;
    /* Copied into the lambda of each cancel, removal and combine, so those tasks do not refer back
       to this member. */
    UnsureWrites m_unsure;
};

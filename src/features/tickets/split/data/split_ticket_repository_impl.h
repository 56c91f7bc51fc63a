#pragma once

#include "features/tickets/split/data/split_ticket_remote_data_source.h"
#include "features/tickets/split/domain/split_ticket_repository.h"

#include <memory>

class SplitTicketRepositoryImpl : public SplitTicketRepository {
public:
    explicit SplitTicketRepositoryImpl(std::shared_ptr<SplitTicketRemoteDataSource> remote)
        : m_remote(std::move(remote))
    {
    }

    QCoro::Task<Result<Unit>> moveAndCreateTickets(qint64 ticketId, QList<SplitTicketDraft> drafts,
                                                   CreatedHandler created) override;

private:
    std::shared_ptr<SplitTicketRemoteDataSource> m_remote;
};

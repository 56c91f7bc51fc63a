#include "features/tickets/split/data/split_ticket_repository_impl.h"

#include "core/result/catch_pattern.h"

// The guarded task is returned, never built inside a co_await expression:
// GCC 12 destroys a temporary lambda there twice.
QCoro::Task<Result<Unit>> SplitTicketRepositoryImpl::moveAndCreateTickets(qint64 ticketId,
                                                                          QList<SplitTicketDraft> drafts,
                                                                          CreatedHandler created)
{
    // What stays in the first draft stays in the ticket being split.
    if (!drafts.isEmpty())
        drafts.removeFirst();
    QList<SplitTicketDraft> posted;
    for (const SplitTicketDraft& draft : drafts) {
        if (!draft.items.isEmpty())
            posted.append(draft);
    }
    return guardedAsync<Unit>(CatchPattern::S,
                              [remote = m_remote, ticketId, posted = std::move(posted),
                               created = std::move(created)]() -> QCoro::Task<Unit> {
                                  for (const SplitTicketDraft& draft : posted) {
                                      co_await remote->moveAndCreateTicket(ticketId, draft);
                                      if (created)
                                          created(draft.number);
                                  }
                                  co_return Unit{};
                              });
}

#include "features/tickets/split/data/split_ticket_repository_impl.h"

#include "core/result/catch_pattern.h"

#include <QSet>

namespace {

// The ids and merged quantities a draft moves, as one text: the same draft
// sent again has the same key.
QString splitKey(qint64 ticketId, const SplitTicketDraft& draft)
{
    QString key = QStringLiteral("POST /tickets/move-and-create %1 %2 %3").arg(ticketId).arg(draft.number).arg(draft.name);
    for (const SplitTicketItem& item : draft.items)
        key += QStringLiteral(" %1x%2").arg(item.itemId).arg(item.quantity);
    return key;
}

// One draft made into a new ticket. The open tickets before its first
// attempt tell the ticket it made, after a lost answer, from those there.
UnsureWrites::Addition<Unit> splitWrite(std::shared_ptr<SplitTicketRemoteDataSource> remote, qint64 ticketId,
                                        SplitTicketDraft draft)
{
    const qint64 restaurantId = draft.restaurantId;
    return {splitKey(ticketId, draft),
            [remote, ticketId, draft]() -> QCoro::Task<Unit> {
                co_await remote->moveAndCreateTicket(ticketId, draft);
                co_return Unit{};
            },
            [remote, restaurantId]() -> QCoro::Task<QSet<qint64>> {
                QSet<qint64> before;
                for (const Ticket& ticket : co_await remote->fetchOpenTickets(restaurantId))
                    before.insert(ticket.id);
                co_return before;
            },
            [remote, restaurantId, name = draft.name](QSet<qint64> before) -> QCoro::Task<std::optional<Unit>> {
                for (const Ticket& ticket : co_await remote->fetchOpenTickets(restaurantId)) {
                    if (!before.contains(ticket.id) && ticket.name == name)
                        co_return Unit{};
                }
                co_return std::nullopt;
            }};
}

} // namespace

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
                              [remote = m_remote, unsure = m_unsure, ticketId, posted = std::move(posted),
                               created = std::move(created)]() mutable -> QCoro::Task<Unit> {
                                  for (const SplitTicketDraft& draft : posted) {
                                      UnsureWrites::Addition<Unit> write = splitWrite(remote, ticketId, draft);
                                      co_await unsure.add(std::move(write));
                                      if (created)
                                          created(draft.number);
                                  }
                                  co_return Unit{};
                              });
}

QCoro::Task<Result<Ticket>> SplitTicketRepositoryImpl::readTicket(qint64 ticketId)
{
    return guardedAsync<Ticket>(CatchPattern::S, [remote = m_remote, ticketId] { return remote->fetchTicket(ticketId); });
}

/*
 * Runs the sale operations and hands each outcome back as a Result, with the calls to both data
 * sources made inside guarded tasks. Tickets and shifts are written to the back office, while
 * articles, categories, delivery methods and catalogue pages use the local source alone. Creating
 * or cancelling a ticket, adding lines and opening a shift go through UnsureWrites, paired with a
 * look-up that tells after a lost answer whether the write took effect. A saved ticket is then
 * read back, and an opened shift has its id stored locally.
 */
#include "features/sales/data/sale_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "core/tickets/ticket_cancel_write.h"
#include "features/sales/data/catalog_page_records.h"

#include <QSet>

// Guarded tasks are built in statements of their own, never inside a
// co_await expression: GCC 12 destroys a temporary lambda there twice.

Ticket SaleRepositoryImpl::knownTicket(const TicketDraft& draft, qint64 ticketId)
{
    Ticket ticket;
    ticket.id = ticketId;
    ticket.name = draft.name;
    ticket.comments = draft.comments;
    ticket.orderType = draft.orderType;
    // The order type stands in for the delivery method too, as ticket_request_json::header sends
    // it, so this ticket agrees with what the back office was given.
    ticket.deliveryMethod = draft.orderType;
    ticket.paymentMethod = QStringLiteral("Efectivo");
    ticket.employee.id = draft.employeeId;
    // Id 0 stands for a draft without a customer.
    ticket.customer.id = draft.customerId.value_or(0);
    return ticket;
}

QCoro::Task<Result<Ticket>> SaleRepositoryImpl::readBack(std::shared_ptr<SaleRemoteDataSource> remote,
                                                         TicketDraft draft, qint64 ticketId)
{
    auto read = guardedAsync<Ticket>(CatchPattern::S, [remote, ticketId] { return remote->getTicket(ticketId); });
    const Result<Ticket> ticket = co_await std::move(read);
    // The failed read becomes a success on purpose. Callers can't tell it from a full read by the
    // Result, so an empty item list here does not prove that the ticket has no lines.
    if (ticket.isFailure())
        co_return knownTicket(draft, ticketId);
    co_return ticket;
}

namespace {

// Whether a ticket of the list is the draft's: one the list did not hold
// before the save, with its name, employee and number of lines.
bool isDraftTicket(const Ticket& ticket, const TicketDraft& draft, const QSet<qint64>& before)
{
    // Name, employee and line count can coincide with an older ticket's, so the ids seen before
    // the save decide first. With 4 and 9 open before, a matching ticket 9 is passed over and a
    // matching ticket 12 is taken.
    return !before.contains(ticket.id) && ticket.name == draft.name && ticket.employee.id == draft.employeeId
           && ticket.items.size() == draft.lines.size();
}

// Sends the lines; the number the back office took of them. After a lost
// answer, the lines the ticket holds beyond those it held before, less those
// this save already sent (alreadyTaken), were taken.
UnsureWrites::Write<qsizetype> linesWrite(std::shared_ptr<SaleRemoteDataSource> remote, qint64 ticketId,
                                          QList<OrderItem> lines, QList<qint64> heldLineIds, qsizetype alreadyTaken)
{
    return {QStringLiteral("POST /tickets/items/%1").arg(ticketId),
            [remote, ticketId, lines]() -> QCoro::Task<qsizetype> {
                // A normal answer counts as all the lines taken; only the look-up below can report
                // fewer.
                co_await remote->postTicketItems(ticketId, lines);
                co_return lines.size();
            },
            [remote, ticketId, heldLineIds, alreadyTaken]() -> QCoro::Task<std::optional<qsizetype>> {
                const Ticket ticket = co_await remote->getTicket(ticketId);
                // Starts below zero so that lines of earlier passes cancel out. With 2 lines held
                // before, 3 already taken and 7 on the ticket now, 5 are new and -3 + 5 = 2 belong
                // to this request.
                qsizetype added = -alreadyTaken;
                for (const TicketItem& item : ticket.items)
                    added += heldLineIds.contains(item.id) ? 0 : 1;
                // Zero or less means that no line of this request is on the ticket, which is told
                // apart from a count by an empty optional.
                co_return added > 0 ? std::optional<qsizetype>(added) : std::nullopt;
            }};
}

} // namespace

// Creates the ticket with its lines in one request, then reads it back by the new id. The draft is
// copied into the request and its look-up, as it is needed again for the read-back.
QCoro::Task<Result<Ticket>> SaleRepositoryImpl::createTicket(TicketDraft draft)
{
    // A local copy of the pointer, together with the static readBack, means nothing after the
    // first co_await needs this object.
    auto remote = m_remote;
    // The open tickets before the save tell a ticket it created from one
    // that was there, should its answer be lost.
    UnsureWrites::Addition<qint64> post{
        QStringLiteral("POST /tickets %1 %2").arg(draft.employeeId).arg(draft.name),
        [remote, draft] { return remote->postTicket(draft); },
        [remote, restaurantId = draft.restaurantId]() -> QCoro::Task<QSet<qint64>> {
            QSet<qint64> before;
            for (const Ticket& ticket : co_await remote->getOpenTickets(restaurantId))
                before.insert(ticket.id);
            co_return before;
        },
        [remote, draft](QSet<qint64> before) -> QCoro::Task<std::optional<qint64>> {
            // The list is fetched afresh, for the same restaurant as the first one; the two would
            // not be comparable otherwise. The first match wins.
            for (const Ticket& ticket : co_await remote->getOpenTickets(draft.restaurantId)) {
                if (isDraftTicket(ticket, draft, before))
                    co_return ticket.id;
            }
            co_return std::nullopt;
        }};
    auto write = guardedAsync<qint64>(CatchPattern::S, [unsure = m_unsure, post = std::move(post)]() mutable {
        return unsure.add(std::move(post));
    });
    const Result<qint64> created = co_await std::move(write);
    // Without an id there is nothing to read back, so the failure of the write is the answer.
    if (created.isFailure())
        co_return created.failure();
    auto read = readBack(remote, std::move(draft), created.value());
    co_return co_await std::move(read);
}

// Updates in two stages inside one guarded task, first the header and then the lines, because the
// update body carries no lines. A failure in either stage skips the read-back and is returned as
// it is.
QCoro::Task<Result<Ticket>> SaleRepositoryImpl::updateTicket(TicketDraft draft, qint64 ticketId)
{
    auto remote = m_remote;
    auto write = guardedAsync<Unit>(CatchPattern::S, [remote, draft, ticketId,
                                                      unsure = m_unsure]() mutable -> QCoro::Task<Unit> {
        // Must finish before the lines go out: if it throws, no line is sent.
        co_await remote->putTicket(draft, ticketId);
        // Only the lines the ticket does not hold yet are sent.
        qsizetype sent = 0;
        // Repeats while part of the lines is missing. With 5 lines, a lost answer and 3 found on
        // the ticket, sent becomes 3 and the next pass sends the last 2. This counts on the back
        // office taking lines from the front of the list. While lines remain, both results of
        // linesWrite are above 0, so each pass advances. A draft with no lines still makes one
        // pass.
        do {
            // heldLineIds stays the same in each pass, so lines taken by earlier passes look new
            // to the look-up; passing sent is what subtracts them.
            UnsureWrites::Write<qsizetype> write =
                linesWrite(remote, ticketId, draft.lines.mid(sent), draft.heldLineIds, sent);
            sent += co_await unsure.send(std::move(write));
        } while (sent < draft.lines.size());
        co_return Unit{};
    });
    const Result<Unit> written = co_await std::move(write);
    if (written.isFailure())
        co_return written.failure();
    auto read = readBack(remote, std::move(draft), ticketId);
    co_return co_await std::move(read);
}

// After a lost answer the ticket was cancelled when it is no longer open.
QCoro::Task<Result<Unit>> SaleRepositoryImpl::cancelSaleTicket(qint64 ticketId)
{
    // Pairs the cancel request with a status query, which answers whether the ticket is still open
    // when the first answer is lost.
    UnsureWrites::Write<Unit> cancel = ticketCancelWrite(
        ticketId, [remote = m_remote, ticketId] { return remote->cancelSaleTicket(ticketId); },
        [remote = m_remote, ticketId] { return remote->ticketStatus(ticketId); });
    return guardedAsync<Unit>(CatchPattern::S, [unsure = m_unsure, cancel = std::move(cancel)]() mutable {
        return unsure.send(std::move(cancel));
    });
}

QCoro::Task<Result<QList<Article>>> SaleRepositoryImpl::getArticles()
{
    // The same local query as getArticlesByCategory, with 0 in place of a category id.
    return guardedAsync<QList<Article>>(CatchPattern::S, [local = m_local] { return local->getArticles(0); });
}

QCoro::Task<Result<QList<Article>>> SaleRepositoryImpl::getArticlesByCategory(qint64 categoryId)
{
    return guardedAsync<QList<Article>>(CatchPattern::AC,
                                        [local = m_local, categoryId] { return local->getArticles(categoryId); });
}

QCoro::Task<Result<QList<Category>>> SaleRepositoryImpl::getCategories()
{
    return guardedAsync<QList<Category>>(CatchPattern::S, [local = m_local] { return local->getCategories(); });
}

QCoro::Task<Result<QList<DeliveryMethod>>> SaleRepositoryImpl::getDeliveryMethods()
{
    return guardedAsync<QList<DeliveryMethod>>(CatchPattern::S,
                                               [local = m_local] { return local->getDeliveryMethods(); });
}

QCoro::Task<Result<QList<CatalogPage>>> SaleRepositoryImpl::getCatalogPages()
{
    return guardedAsync<QList<CatalogPage>>(CatchPattern::AS, [local = m_local] { return local->getCatalogPages(); });
}

QCoro::Task<Result<Unit>> SaleRepositoryImpl::saveCatalogPages(QList<CatalogPage> pages)
{
    return guardedAsync<Unit>(CatchPattern::AS, [local = m_local, pages]() -> QCoro::Task<Unit> {
        // The pages are turned into their stored records inside the guarded task, so the
        // conversion is covered by the same guard as the save.
        co_await local->saveCatalogPages(CatalogPageRecords::fromPages(pages));
        co_return Unit{};
    });
}

// Three steps in a fixed order: open the shift on the back office, read it, store it locally. Only
// the first and the last can make the whole operation fail.
QCoro::Task<Result<Unit>> SaleRepositoryImpl::openShiftAtSale(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                              double startAmount)
{
    auto remote = m_remote;
    auto local = m_local;
    // The key and the look-up both go by the till, not by the employee: after a lost answer, the
    // shift found open on this tpvId supplies the id.
    UnsureWrites::Write<qint64> open{
        ShiftOpenings::key(tpvId),
        [remote, employeeId, restaurantId, tpvId, startAmount] {
            return remote->createShiftRequest(employeeId, restaurantId, tpvId, startAmount);
        },
        [remote, tpvId] { return remote->fetchOpenShiftId(tpvId); }};
    // Uses m_openings instead of m_unsure, because that record may be shared with the shift page,
    // which opens shifts too.
    auto create = guardedAsync<qint64>(CatchPattern::S, [unsure = m_openings, open = std::move(open)]() mutable {
        return unsure.send(open);
    });
    const Result<qint64> created = co_await std::move(create);
    if (created.isFailure())
        co_return created.failure();
    const qint64 shiftId = created.value();
    auto read = guardedAsync<Shift>(CatchPattern::S, [remote, shiftId] { return remote->fetchShift(shiftId); });
    Result<Shift> shift = co_await std::move(read);
    // The shift is open on the back office whatever the read says; only its
    // id is stored.
    Shift opened = shift.isFailure() ? Shift{} : shift.value();
    // Set after either outcome of the read, since a default Shift would not carry the id just
    // obtained.
    opened.id = shiftId;
    auto store = guardedAsync<Unit>(CatchPattern::S, [local, opened]() -> QCoro::Task<Unit> {
        co_await local->setCurrentShiftId(opened);
        co_return Unit{};
    });
    // The local store decides the final result; a failure here leaves the shift open on the back
    // office.
    co_return co_await std::move(store);
}

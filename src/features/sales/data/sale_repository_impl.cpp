#include "features/sales/data/sale_repository_impl.h"

#include "core/result/catch_pattern.h"
#include "features/sales/data/catalog_page_records.h"

// Guarded tasks are built in statements of their own, never inside a
// co_await expression: GCC 12 destroys a temporary lambda there twice.

Ticket SaleRepositoryImpl::knownTicket(const TicketDraft& draft, qint64 ticketId)
{
    Ticket ticket;
    ticket.id = ticketId;
    ticket.name = draft.name;
    ticket.comments = draft.comments;
    ticket.orderType = draft.orderType;
    ticket.deliveryMethod = draft.orderType;
    ticket.paymentMethod = QStringLiteral("Efectivo");
    ticket.employee.id = draft.employeeId;
    ticket.customer.id = draft.customerId.value_or(0);
    return ticket;
}

QCoro::Task<Result<Ticket>> SaleRepositoryImpl::readBack(std::shared_ptr<SaleRemoteDataSource> remote,
                                                         TicketDraft draft, qint64 ticketId)
{
    auto read = guardedAsync<Ticket>(CatchPattern::S, [remote, ticketId] { return remote->getTicket(ticketId); });
    const Result<Ticket> ticket = co_await std::move(read);
    if (ticket.isFailure())
        co_return knownTicket(draft, ticketId);
    co_return ticket;
}

QCoro::Task<Result<Ticket>> SaleRepositoryImpl::createTicket(TicketDraft draft)
{
    auto remote = m_remote;
    auto write = guardedAsync<qint64>(CatchPattern::S, [remote, draft] { return remote->postTicket(draft); });
    const Result<qint64> created = co_await std::move(write);
    if (created.isFailure())
        co_return created.failure();
    auto read = readBack(remote, std::move(draft), created.value());
    co_return co_await std::move(read);
}

QCoro::Task<Result<Ticket>> SaleRepositoryImpl::updateTicket(TicketDraft draft, qint64 ticketId)
{
    auto remote = m_remote;
    auto write = guardedAsync<Unit>(CatchPattern::S, [remote, draft, ticketId]() -> QCoro::Task<Unit> {
        co_await remote->putTicket(draft, ticketId);
        co_await remote->postTicketItems(ticketId, draft.lines);
        co_return Unit{};
    });
    const Result<Unit> written = co_await std::move(write);
    if (written.isFailure())
        co_return written.failure();
    auto read = readBack(remote, std::move(draft), ticketId);
    co_return co_await std::move(read);
}

QCoro::Task<Result<Unit>> SaleRepositoryImpl::cancelSaleTicket(qint64 ticketId)
{
    return guardedAsync<Unit>(CatchPattern::S, [remote = m_remote, ticketId]() -> QCoro::Task<Unit> {
        co_await remote->cancelSaleTicket(ticketId);
        co_return Unit{};
    });
}

QCoro::Task<Result<QList<Article>>> SaleRepositoryImpl::getArticles()
{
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
        co_await local->saveCatalogPages(CatalogPageRecords::fromPages(pages));
        co_return Unit{};
    });
}

QCoro::Task<Result<Unit>> SaleRepositoryImpl::openShiftAtSale(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                              double startAmount)
{
    auto remote = m_remote;
    auto local = m_local;
    auto create = guardedAsync<qint64>(CatchPattern::S, [remote, employeeId, restaurantId, tpvId, startAmount] {
        return remote->createShiftRequest(employeeId, restaurantId, tpvId, startAmount);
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
    opened.id = shiftId;
    auto store = guardedAsync<Unit>(CatchPattern::S, [local, opened]() -> QCoro::Task<Unit> {
        co_await local->setCurrentShiftId(opened);
        co_return Unit{};
    });
    co_return co_await std::move(store);
}

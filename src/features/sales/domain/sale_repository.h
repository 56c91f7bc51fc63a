#pragma once

#include "core/result/result.h"
#include "features/sales/domain/ticket_draft.h"
#include "model/catalog/article.h"
#include "model/catalog/catalog_page.h"
#include "model/catalog/category.h"
#include "model/catalog/delivery_method.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>
#include <QList>

// The sale screen's data: the catalogue as the download stored it, and the
// open ticket that the order becomes on the back office.
class SaleRepository {
public:
    virtual ~SaleRepository() = default;

    // Creates the ticket with all the draft's lines and reads it back. Once
    // the back office took the ticket, the value is a success even when the
    // read-back fails: then it is the ticket as far as it is known.
    virtual QCoro::Task<Result<Ticket>> createTicket(TicketDraft draft) = 0;
    // Updates the header, adds the draft's lines and reads the ticket back,
    // with the same rule for a failed read-back. A failed header update posts
    // no lines.
    virtual QCoro::Task<Result<Ticket>> updateTicket(TicketDraft draft, qint64 ticketId) = 0;
    virtual QCoro::Task<Result<Unit>> cancelSaleTicket(qint64 ticketId) = 0;

    // Stored articles in stored order.
    virtual QCoro::Task<Result<QList<Article>>> getArticles() = 0;
    // Those of one category; id 0 for all.
    virtual QCoro::Task<Result<QList<Article>>> getArticlesByCategory(qint64 categoryId) = 0;
    virtual QCoro::Task<Result<QList<Category>>> getCategories() = 0;
    virtual QCoro::Task<Result<QList<DeliveryMethod>>> getDeliveryMethods() = 0;

    // The terminal's quick-access pages; never empty once read.
    virtual QCoro::Task<Result<QList<CatalogPage>>> getCatalogPages() = 0;
    virtual QCoro::Task<Result<Unit>> saveCatalogPages(QList<CatalogPage> pages) = 0;

    // Opens a shift on the back office and makes it the terminal's current
    // shift. Once the back office opened it, a failed read-back still
    // stores its id: the terminal must never open a second one.
    virtual QCoro::Task<Result<Unit>> openShiftAtSale(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                                      double startAmount) = 0;
};

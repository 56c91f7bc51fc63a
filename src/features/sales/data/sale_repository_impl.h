#pragma once

#include "core/api/unsure_writes.h"
#include "core/cash/shift_openings.h"
#include "features/sales/data/sale_local_data_source.h"
#include "features/sales/data/sale_remote_data_source.h"
#include "features/sales/domain/sale_repository.h"

#include <QHash>
#include <QSet>

#include <memory>

class SaleRepositoryImpl : public SaleRepository {
public:
    // shiftOpenings: the record of shift openings of unknown outcome that
    // this repository shares with the shift page's (ShiftOpenings); one of
    // its own when none is given.
    SaleRepositoryImpl(std::shared_ptr<SaleRemoteDataSource> remote, std::shared_ptr<SaleLocalDataSource> local,
                       UnsureWrites shiftOpenings = {})
        : m_remote(std::move(remote)), m_local(std::move(local)), m_openings(std::move(shiftOpenings))
    {
    }

    QCoro::Task<Result<Ticket>> createTicket(TicketDraft draft) override;
    QCoro::Task<Result<Ticket>> updateTicket(TicketDraft draft, qint64 ticketId) override;
    QCoro::Task<Result<Unit>> cancelSaleTicket(qint64 ticketId) override;

    QCoro::Task<Result<QList<Article>>> getArticles() override;
    QCoro::Task<Result<QList<Article>>> getArticlesByCategory(qint64 categoryId) override;
    QCoro::Task<Result<QList<Category>>> getCategories() override;
    QCoro::Task<Result<QList<DeliveryMethod>>> getDeliveryMethods() override;

    QCoro::Task<Result<QList<CatalogPage>>> getCatalogPages() override;
    QCoro::Task<Result<Unit>> saveCatalogPages(QList<CatalogPage> pages) override;

    QCoro::Task<Result<Unit>> openShiftAtSale(qint64 employeeId, qint64 restaurantId, qint64 tpvId,
                                              double startAmount) override;

    // The saved ticket as far as the draft tells it, for a write the back
    // office took whose read-back failed: its id and header, no lines.
    static Ticket knownTicket(const TicketDraft& draft, qint64 ticketId);

private:
    // The ticket read back, or the known ticket when that fails: the write
    // is done and must not be sent again.
    static QCoro::Task<Result<Ticket>> readBack(std::shared_ptr<SaleRemoteDataSource> remote, TicketDraft draft,
                                                qint64 ticketId);

    std::shared_ptr<SaleRemoteDataSource> m_remote;
    std::shared_ptr<SaleLocalDataSource> m_local;
    UnsureWrites m_unsure;
    UnsureWrites m_openings;
};

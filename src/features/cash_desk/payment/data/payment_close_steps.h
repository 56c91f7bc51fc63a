#pragma once

// The steps of closing a sale, of the payment repository alone.

#include "features/cash_desk/payment/data/payment_repository_impl.h"

#include "features/cash_desk/payment/data/unclosed_sale_shapes.h"
#include "core/api/unsure_writes.h"
#include "core/result/catch_pattern.h"
#include "core/result/exceptions.h"
#include "core/tickets/ticket_status.h"

#include <QDebug>
#include <QHash>
#include <QSet>

// The steps run on after the repository's caller is gone, so they own what
// they use. A sale's progress lives in a shared object that every step
// updates as it goes, so that a failure keeps exactly what was done.
struct PaymentRepositoryImpl::Steps {
    using Sale = std::shared_ptr<UnclosedSale>;

    std::shared_ptr<PaymentRemoteDataSource> remote;
    std::shared_ptr<PaymentLocalDataSource> local;
    // The creations of sales' tickets whose answer was lost.
    UnsureWrites unsure;
    // Sales whose close failed in this run, by key, as far as they got.
    QHash<QString, UnclosedSale> failed;
    // Sales of this run found charged elsewhere: neither closed nor kept.
    QSet<QString> closedElsewhere;

    QCoro::Task<Receipt> readBack(Sale sale)
    {
        // Once the back office has closed the sale it counts as closed: a
        // failed read must not lead to a second close.
        std::optional<Receipt> closed;
        try {
            closed = co_await remote->getClosedTicket(sale->ticketId);
        } catch (const std::exception& error) {
            qWarning().noquote() << "Ticket" << sale->ticketId << "closed; reading it back failed:" << error.what();
        }
        co_return closed ? *closed : receiptFromSale(*sale, sale->ticketId);
    }

    // The ticket as the back office holds it; none when it cannot tell.
    QCoro::Task<std::optional<PaymentRemoteDataSource::TicketOnServer>> look(Sale sale)
    {
        const qint64 ticketId = sale->ticketId;
        try {
            const PaymentRemoteDataSource::TicketOnServer ticket = co_await remote->readTicket(ticketId);
            sale->orderNumber = ticket.orderNumber;
            co_return ticket;
        } catch (const std::exception& error) {
            qWarning().noquote() << "Ticket" << ticketId << "could not be checked:" << error.what();
        }
        co_return std::nullopt;
    }

    // Creates the sale's ticket once. The open tickets are listed before its
    // first attempt, and the list is kept with the sale: after a lost answer
    // its ticket is one they did not hold, never a look-alike saved a moment
    // before under the same default name.
    QCoro::Task<void> create(Sale sale)
    {
        const QString key = QStringLiteral("POST /tickets ") + sale->key;
        if (sale->createUnknown && !unsure.isUnsure(key))
            unsure.resumeAddition(key, QSet<qint64>(sale->openBefore.cbegin(), sale->openBefore.cend()));
        std::shared_ptr<PaymentRemoteDataSource> source = remote;
        UnsureWrites::Addition<qint64> creation{
            key, [source, sale] { return source->createTicket(*sale); },
            [source, sale]() -> QCoro::Task<QSet<qint64>> {
                sale->openBefore.clear();
                for (const Ticket& ticket : co_await source->openTickets(sale->restaurantId))
                    sale->openBefore.append(ticket.id);
                co_return QSet<qint64>(sale->openBefore.cbegin(), sale->openBefore.cend());
            },
            [source, sale](QSet<qint64> before) { return findCreated(source, sale, before); }};
        try {
            sale->ticketId = co_await unsure.add(std::move(creation));
        } catch (const UnknownOutcomeException&) {
            sale->createUnknown = true;
            throw ServerException(kCloseUnknown);
        }
        sale->createUnknown = false;
        sale->openBefore.clear();
        sale->ticketCreated = true;
        onTicket(*sale);
    }

    // The ticket a creation made: an open ticket the list did not hold
    // before, with the sale's name, employee and lines.
    static QCoro::Task<std::optional<qint64>> findCreated(std::shared_ptr<PaymentRemoteDataSource> source, Sale sale,
                                                          QSet<qint64> before)
    {
        for (const Ticket& ticket : co_await source->openTickets(sale->restaurantId)) {
            if (!before.contains(ticket.id) && ticket.name == sale->name && ticket.employee.id == sale->employeeId
                && ticket.items.size() == sale->items.size())
                co_return ticket.id;
        }
        co_return std::nullopt;
    }

    // Whether a creation left unknown made a ticket, for a sale being
    // dropped; it is not sent again.
    QCoro::Task<void> findLostCreation(Sale sale)
    {
        std::optional<qint64> found;
        try {
            found = co_await findCreated(remote, sale, QSet<qint64>(sale->openBefore.cbegin(), sale->openBefore.cend()));
        } catch (const std::exception& error) {
            qWarning().noquote() << "The open tickets could not be read:" << error.what();
            throw ServerException(kCloseUnknown);
        }
        sale->createUnknown = false;
        if (found) {
            sale->ticketId = *found;
            sale->ticketCreated = true;
            onTicket(*sale);
        }
    }

    // The sale's lines are on its ticket now: from here on they count as
    // told to the kitchen, as a saved ticket's do, whoever closes it.
    static void onTicket(UnclosedSale& sale)
    {
        for (OrderItem& line : sale.items)
            line.isReadOnly = true;
    }

    // The closed ticket, or none when the back office closed it without
    // this terminal. A sale tried before is read first: its ticket may have
    // been charged from the open tickets since, here or elsewhere.
    QCoro::Task<std::optional<Receipt>> attempt(Sale sale)
    {
        const bool triedBefore = sale->ticketId != 0 && !sale->lastError.isEmpty();
        if (sale->ticketId == 0)
            co_await create(sale);
        if (triedBefore) {
            const auto ticket = co_await look(sale);
            if (!ticket)
                throw ServerException(sale->closeUnknown ? kCloseUnknown : kNotChecked);
            if (ticket->status == ticket_status::kClosed) {
                // Closed by a close of this terminal whose answer went
                // astray, or else by someone else.
                if (sale->closeUnknown)
                    co_return ticket->receipt;
                co_return std::nullopt;
            }
            sale->closeUnknown = false;
        }
        std::exception_ptr refusal;
        bool lost = false;
        bool closeSent = false;
        try {
            if (!sale->ticketCreated) {
                co_await remote->addTicketItems(sale->ticketId, sale->pendingLines);
                sale->pendingLines.clear();
                onTicket(*sale);
            }
            closeSent = true;
            co_await remote->closeTicketRequest(*sale);
        } catch (const LostAnswerException&) {
            lost = true;
        } catch (const ServerException&) {
            refusal = std::current_exception();
        }
        if (lost || refusal) {
            // A refusal may come with a close that happened all the same; a
            // lost answer may hide one.
            const auto ticket = co_await look(sale);
            if (ticket && ticket->status == ticket_status::kClosed) {
                sale->closeUnknown = false;
                co_return ticket->receipt;
            }
            // Until the back office says otherwise, a close sent without a
            // clear answer may have happened.
            sale->closeUnknown = !ticket && closeSent;
            if (!ticket && lost)
                throw ServerException(kCloseUnknown);
            if (refusal)
                std::rethrow_exception(refusal);
            throw ServerException(kCloseNotSent);
        }
        co_return co_await readBack(sale);
    }

    QCoro::Task<void> keepPayments(const UnclosedSale& sale, qint64 closedId)
    {
        try {
            // Payments of a ticket saved on the sale screen carry its id;
            // those of a sale never saved carry 0.
            co_await local->appendBillPayments(keptPayments(sale.payments, sale.ticketCreated ? 0 : closedId));
        } catch (const std::exception& error) {
            qWarning().noquote() << "The payments of a closed sale could not be kept:" << error.what();
        }
    }

    QCoro::Task<void> forget(QString key)
    {
        try {
            co_await local->dropUnclosedSale(key);
        } catch (const std::exception& error) {
            qWarning().noquote() << "A closed sale stays listed as unclosed:" << error.what();
        }
    }

    QCoro::Task<Settled> close(UnclosedSale start)
    {
        Sale sale = std::make_shared<UnclosedSale>(std::move(start));
        std::optional<Receipt> closed;
        std::exception_ptr error;
        try {
            closed = co_await attempt(sale);
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            sale->lastError = operatorText(error);
            failed.insert(sale->key, *sale);
            // Kept at once, so that a sale the back office did not close
            // survives whatever happens to the program next.
            try {
                co_await local->keepUnclosedSale(*sale);
            } catch (const std::exception& keepError) {
                qWarning().noquote() << "An unclosed sale could not be kept:" << keepError.what();
            }
            std::rethrow_exception(error);
        }
        failed.remove(sale->key);
        if (!closed) {
            // Its payments were taken where it was charged.
            co_await forget(sale->key);
            co_return Settled{Settled::How::closedElsewhere};
        }
        co_await keepPayments(*sale, closed->id);
        co_await forget(sale->key);
        co_return Settled{Settled::How::closedHere, *closed};
    }

    QCoro::Task<UnclosedSale> kept(QString key)
    {
        if (failed.contains(key))
            co_return failed.value(key);
        const QList<UnclosedSale> sales = co_await local->unclosedSales();
        for (const UnclosedSale& sale : sales) {
            if (sale.key == key)
                co_return sale;
        }
        throw CacheException(kNoLongerKept);
    }

    // The request's sale, as far as its earlier attempts in this run got.
    UnclosedSale resumed(const SaleCloseRequest& request) const
    {
        UnclosedSale sale = saleFromRequest(request);
        const auto earlier = failed.constFind(sale.key);
        if (earlier == failed.constEnd())
            return sale;
        sale.ticketId = earlier->ticketId;
        sale.ticketCreated = earlier->ticketCreated;
        sale.createUnknown = earlier->createUnknown;
        sale.openBefore = earlier->openBefore;
        sale.closeUnknown = earlier->closeUnknown;
        sale.items = earlier->items;
        sale.pendingLines = earlier->pendingLines;
        sale.name = earlier->name;
        sale.keptAt = earlier->keptAt;
        sale.lastError = earlier->lastError;
        return sale;
    }

    QCoro::Task<Receipt> start(SaleCloseRequest request)
    {
        const UnclosedSale sale = resumed(request);
        if (!closedElsewhere.contains(sale.key)) {
            const Settled settled = co_await close(sale);
            if (settled.how == Settled::How::closedHere)
                co_return settled.closed;
            closedElsewhere.insert(sale.key);
        }
        throw ClosedElsewhereException(kClosedElsewhere);
    }

    QCoro::Task<Unit> keep(SaleCloseRequest request)
    {
        const UnclosedSale sale = resumed(request);
        // Nothing is left to keep of a sale charged elsewhere.
        if (!closedElsewhere.contains(sale.key))
            co_await local->keepUnclosedSale(sale);
        co_return Unit{};
    }

    QCoro::Task<Settled> retry(QString key)
    {
        UnclosedSale sale = co_await kept(key);
        co_return co_await close(sale);
    }

    QCoro::Task<Unit> forgetChargedElsewhere()
    {
        const QList<UnclosedSale> sales = co_await local->unclosedSales();
        for (const UnclosedSale& kept : sales) {
            // A close of this terminal whose answer was lost is owed its
            // receipt: only a retry settles it.
            if (kept.ticketId == 0 || kept.closeUnknown)
                continue;
            Sale sale = std::make_shared<UnclosedSale>(kept);
            const auto ticket = co_await look(sale);
            if (!ticket || ticket->status != ticket_status::kClosed)
                continue;
            failed.remove(kept.key);
            closedElsewhere.insert(kept.key);
            co_await forget(kept.key);
        }
        co_return Unit{};
    }

    // The sale goes from this terminal; a ticket created for it goes from
    // the back office. A closed ticket is never dropped: it settles the
    // sale as a retry would, without a close.
    QCoro::Task<Settled> drop(QString key)
    {
        Sale sale = std::make_shared<UnclosedSale>(co_await kept(key));
        if (sale->ticketId == 0 && sale->createUnknown)
            co_await findLostCreation(sale);
        if (sale->ticketId != 0) {
            const auto ticket = co_await look(sale);
            if (!ticket)
                throw ServerException(kNotChecked);
            if (ticket->status == ticket_status::kClosed) {
                failed.remove(key);
                if (!sale->closeUnknown) {
                    co_await local->dropUnclosedSale(key);
                    co_return Settled{Settled::How::closedElsewhere};
                }
                co_await keepPayments(*sale, ticket->receipt.id);
                co_await local->dropUnclosedSale(key);
                co_return Settled{Settled::How::closedHere, ticket->receipt};
            }
            if (sale->ticketCreated && ticket->status == ticket_status::kOpen)
                co_await remote->cancelTicket(sale->ticketId);
        }
        failed.remove(key);
        co_await local->dropUnclosedSale(key);
        co_return Settled{};
    }
};

#include "features/cash_desk/payment/data/payment_repository_impl.h"

#include "core/clock/clock.h"
#include "core/result/catch_pattern.h"
#include "core/result/exceptions.h"

#include <QDebug>
#include <QSet>
#include <QTimeZone>

namespace {

// The kept form of the rows: paid, not edited.
QList<Payment> keptPayments(const QList<Payment>& rows, std::optional<qint64> ticketId)
{
    QList<Payment> kept;
    for (const Payment& row : rows) {
        Payment payment = row.withPaid(true).withAmountEdited(false);
        if (ticketId)
            payment.ticketId = *ticketId;
        kept.append(payment);
    }
    return kept;
}

// Removes from the lines one equal line for each line already posted.
QList<OrderItem> notYetPosted(QList<OrderItem> lines, const QList<OrderItem>& posted)
{
    for (const OrderItem& line : posted) {
        const qsizetype at = lines.indexOf(line);
        if (at >= 0)
            lines.removeAt(at);
    }
    return lines;
}

} // namespace

// The steps run on after the repository's caller is gone, so they own what
// they use.
struct PaymentRepositoryImpl::Steps {
    std::shared_ptr<PaymentRemoteDataSource> remote;
    std::shared_ptr<PaymentLocalDataSource> local;
    // Lines a failed close already added to its open ticket: a new attempt
    // does not post them twice.
    QHash<qint64, QList<OrderItem>> posted;
    // Tickets whose close got no answer: it may have happened, so the next
    // attempt asks the back office before sending it again.
    QSet<qint64> unsure;
    // The ticket created for a sale never saved, by sale key, until closed.
    QHash<QString, qint64> created;

    QCoro::Task<Receipt> readBack(SaleCloseRequest request, qint64 ticketId)
    {
        // Once the back office has closed the sale it counts as closed: a
        // failed read must not lead to a second close.
        std::optional<Receipt> closed;
        try {
            closed = co_await remote->getClosedTicket(ticketId);
        } catch (const std::exception& error) {
            qWarning().noquote() << "Ticket" << ticketId << "closed; reading it back failed:" << error.what();
        }
        co_return closed ? *closed : receiptFromRequest(request, ticketId);
    }

    QCoro::Task<void> keep(QList<Payment> payments)
    {
        try {
            co_await local->appendBillPayments(std::move(payments));
        } catch (const std::exception& error) {
            qWarning().noquote() << "The payments of a closed sale could not be kept:" << error.what();
        }
    }

    // Whether the back office already holds the ticket closed. When it
    // cannot tell, the close stays unsure and nothing is sent.
    QCoro::Task<std::optional<Receipt>> closedOnServer(qint64 ticketId)
    {
        bool answered = false;
        std::optional<Receipt> closed;
        try {
            closed = co_await remote->findClosedTicket(ticketId);
            answered = true;
        } catch (const std::exception& error) {
            qWarning().noquote() << "Ticket" << ticketId << "could not be checked:" << error.what();
        }
        if (!answered) {
            unsure.insert(ticketId);
            throw ServerException(kCloseUnknown);
        }
        unsure.remove(ticketId);
        co_return closed;
    }

    // The close of a ticket that exists on the back office. A refusal or a
    // lost answer is followed by a look at the ticket: closed there, the
    // sale counts as closed.
    QCoro::Task<Receipt> closeById(SaleCloseRequest request, qint64 id, bool withLines)
    {
        if (unsure.contains(id)) {
            const std::optional<Receipt> closed = co_await closedOnServer(id);
            if (closed)
                co_return *closed;
        }
        std::exception_ptr refusal;
        bool lost = false;
        try {
            if (withLines) {
                const QList<OrderItem> lines = notYetPosted(request.lines, posted.value(id));
                co_await remote->addTicketItems(id, lines);
                posted[id].append(lines);
            }
            request.ticketId = id;
            co_await remote->closeTicketRequest(request);
        } catch (const ConnectionException&) {
            lost = true;
        } catch (const ServerException&) {
            refusal = std::current_exception();
        }
        if (lost || refusal) {
            if (lost)
                unsure.insert(id);
            const std::optional<Receipt> closed = co_await closedOnServer(id);
            if (closed)
                co_return *closed;
            if (refusal)
                std::rethrow_exception(refusal);
            throw ServerException(kCloseNotSent);
        }
        posted.remove(id);
        co_return co_await readBack(request, id);
    }

    QCoro::Task<Receipt> closeOpen(SaleCloseRequest request)
    {
        const qint64 id = request.ticketId;
        Receipt closed = co_await closeById(request, id, true);
        posted.remove(id);
        co_await keep(keptPayments(request.payments, closed.id));
        co_return closed;
    }

    // A sale never saved is created as an open ticket first and then closed
    // by its id, so that a close whose answer was lost can be recognised.
    QCoro::Task<Receipt> createClosed(SaleCloseRequest request)
    {
        const QString key = request.saleKey;
        qint64 id = key.isEmpty() ? 0 : created.value(key);
        if (id == 0) {
            id = co_await remote->createTicket(request);
            if (!key.isEmpty())
                created.insert(key, id);
        }
        SaleCloseRequest close = request;
        // The customer went with the new ticket.
        close.customerId.reset();
        Receipt closed = co_await closeById(close, id, false);
        created.remove(key);
        co_await keep(keptPayments(request.payments, std::nullopt));
        co_return closed;
    }
};

PaymentRepositoryImpl::PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> remote,
                                             std::shared_ptr<PaymentLocalDataSource> local)
    : m_steps(std::make_shared<Steps>(Steps{std::move(remote), std::move(local), {}, {}, {}}))
{
}

QCoro::Task<Result<Receipt>> PaymentRepositoryImpl::closeTicket(SaleCloseRequest request)
{
    return guardedAsync<Receipt>(CatchPattern::S, [steps = m_steps, request = std::move(request)] {
        return steps->closeOpen(request);
    });
}

QCoro::Task<Result<Receipt>> PaymentRepositoryImpl::createAndCloseTicket(SaleCloseRequest request)
{
    return guardedAsync<Receipt>(CatchPattern::S, [steps = m_steps, request = std::move(request)] {
        return steps->createClosed(request);
    });
}

QCoro::Task<Result<Unit>> PaymentRepositoryImpl::keepUnclosedPayments(QList<Payment> payments, qint64 ticketId)
{
    return guardedAsync<Unit>(CatchPattern::AC, [local = m_steps->local, payments = std::move(payments), ticketId] {
        return keepAll(local, keptPayments(payments, ticketId));
    });
}

QCoro::Task<Unit> PaymentRepositoryImpl::keepAll(std::shared_ptr<PaymentLocalDataSource> local, QList<Payment> payments)
{
    co_await local->appendBillPayments(std::move(payments));
    co_return Unit{};
}

Receipt PaymentRepositoryImpl::receiptFromRequest(const SaleCloseRequest& request, qint64 ticketId)
{
    Receipt receipt = Receipt::blank();
    receipt.id = ticketId;
    receipt.tpvId = request.tpvId;
    receipt.name = request.order.name.value_or(QString());
    receipt.deliveryMethod = request.order.deliveryMethod.value_or(QString());
    receipt.orderType = receipt.deliveryMethod;
    receipt.comments = request.order.comment.value_or(QString());
    receipt.employee.id = request.employeeId;
    receipt.customer = request.order.customer;
    receipt.closedAt = Clock::current().now().toTimeZone(QTimeZone(QByteArrayLiteral("America/Mexico_City")));
    for (const Payment& row : request.payments) {
        receipt.payments.append(
            ReceiptPayment{row.id, ticketId, row.amount, row.cashReceived, row.paymentMethod});
    }
    return receipt;
}

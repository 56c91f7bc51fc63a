#include "features/cash_desk/payment/data/payment_repository_impl.h"

#include "core/clock/clock.h"
#include "core/result/catch_pattern.h"

#include <QDebug>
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

    QCoro::Task<Receipt> closeOpen(SaleCloseRequest request)
    {
        const qint64 id = request.ticketId;
        const QList<OrderItem> lines = notYetPosted(request.lines, posted.value(id));
        co_await remote->addTicketItems(id, lines);
        posted[id].append(lines);
        co_await remote->closeTicketRequest(request);
        posted.remove(id);
        Receipt closed = co_await readBack(request, id);
        co_await keep(keptPayments(request.payments, closed.id));
        co_return closed;
    }

    QCoro::Task<Receipt> createClosed(SaleCloseRequest request)
    {
        const qint64 id = co_await remote->createClosedTicket(request);
        Receipt closed = co_await readBack(request, id);
        co_await keep(keptPayments(request.payments, std::nullopt));
        co_return closed;
    }
};

PaymentRepositoryImpl::PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> remote,
                                             std::shared_ptr<PaymentLocalDataSource> local)
    : m_steps(std::make_shared<Steps>(Steps{std::move(remote), std::move(local), {}}))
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

/*
 * Keeps the rows that divide a bill, the part still unpaid and the progress of closing the sale. A
 * change copies state(), edits the copy and publishes it with emitState(); after a wait the state
 * is read afresh, since other calls may have changed it. Edited unpaid rows keep their amount, and
 * free rows share what those leave of the remainder. initPayment() comes first, markPaymentPaid()
 * lowers the remainder row by row, and payBill() closes the sale once the total is covered;
 * keepSaleUnclosed() is open only after a failed close.
 */
#include "features/cash_desk/payment/presentation/payment_controller.h"

#include "core/clock/clock_delay.h"
#include "features/cash_desk/payment/domain/payment_rows.h"

#include <QPointer>
#include <QUuid>

using namespace payment_rows;

// The sale key is made once per controller, so a repeated payBill() sends the same key and
// linesNowOnTicket() can find the kept sale by it. One controller therefore stands for one sale.
PaymentController::PaymentController(CloseTicket closeTicket, CreateAndCloseTicket createAndCloseTicket,
                                     KeepUnclosedSale keepUnclosedSale, GetUnclosedSales unclosedSales,
                                     QObject* parent)
    : Controller<PaymentState>({}, parent)
    , m_closeTicket(std::move(closeTicket))
    , m_createAndCloseTicket(std::move(createAndCloseTicket))
    , m_keepUnclosedSale(std::move(keepUnclosedSale))
    , m_unclosedSales(std::move(unclosedSales))
    , m_saleKey(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

void PaymentController::initPayment(qint64 ticketId, std::optional<BillInfo> order, double total)
{
    PaymentState next = state();
    next.ticketId = ticketId;
    next.order = std::move(order);
    // Rounded to whole cents on entry, so that later comparisons with row amounts are exact.
    next.total = money::fromCents(money::toCents(total));
    next.remaining = next.total;
    emitState(next);
    QCoro::Task<void> splitting = splitPayment();
}

void PaymentController::endBusy()
{
    // A counter, not a flag: when two splits overlap, the state stays busy until the second has
    // ended too. Each pauseBusy() that returns true needs one endBusy().
    m_busy = std::max(0, m_busy - 1);
    PaymentState next = state();
    next.isBusy = m_busy > 0;
    emitState(next);
}

// Busy until endBusy(), after the rows' pause; false when the controller
// went away during the pause (nothing may touch it then).
QCoro::Task<bool> PaymentController::pauseBusy()
{
    // The pointer lives in the coroutine's frame, not in the controller, so it can still be asked
    // after the controller is destroyed.
    QPointer<PaymentController> self(this);
    ++m_busy;
    PaymentState busy = state();
    busy.isBusy = true;
    emitState(busy);
    co_await clockDelay(kRowsPause);
    co_return !self.isNull();
}

// The new rows are worked out after the pause, from the bill as it is
// then, so that a row charged during the pause keeps its charge.
QCoro::Task<void> PaymentController::splitPayment()
{
    QCoro::Task<bool> pausing = pauseBusy();
    // On false even endBusy() must be skipped, as it would touch a destroyed controller.
    if (!co_await std::move(pausing))
        co_return;
    PaymentState next = state();
    // With 30.00 remaining and one row edited to 10.00, 2000 cents are open; if one free row
    // exists, parts is 2 and the 2000 are shared between two rows.
    const money::Cents open = next.remainingCents() - editedUnpaidCents(next.payments);
    const int parts = freeCount(next.payments) + 1;
    // Every row must get at least a cent.
    if (open >= parts && !next.isClosed()) {
        // The zero is a placeholder until the sharing on the next line sets the amount.
        next.payments.append(newRow(nextId(next.payments), 0));
        next.payments = shareAmongFree(next.payments, open);
        emitState(next);
    }
    endBusy();
}

QCoro::Task<void> PaymentController::removePaymentRow(std::optional<Payment> row)
{
    QCoro::Task<bool> pausing = pauseBusy();
    if (!co_await std::move(pausing))
        co_return;
    PaymentState next = state();
    QList<Payment>& rows = next.payments;
    // A paid row never leaves the bill, and the last unpaid row stays.
    const qsizetype at = row ? indexOf(rows, *row) : lastUnpaidIndex(rows);
    // Tested after the pause, so a row charged or taken away in the meantime is not removed.
    if (unpaidCount(rows) > 1 && at >= 0 && !rows.at(at).isPaid && !next.isClosed()) {
        rows.removeAt(at);
        rows = shareAmongFree(rows, next.remainingCents() - editedUnpaidCents(rows));
        emitState(next);
    }
    endBusy();
}

double PaymentController::maxAmountFor(const Payment& row) const
{
    // The row's own edit is taken out of the sum because the new amount replaces it. With 50.00
    // remaining, this row edited to 10.00 and another to 15.00, others drops from 2500 to 1500 and
    // the row may take 35.00. Free rows do not count, as they give way.
    money::Cents others = editedUnpaidCents(state().payments);
    if (!row.isPaid && row.isAmountEdited)
        others -= money::toCents(row.amount);
    return money::fromCents(std::max<money::Cents>(0, state().remainingCents() - others));
}

void PaymentController::editPaymentAmount(const Payment& row, double amount)
{
    const money::Cents wanted = money::toCents(amount);
    PaymentState next = state();
    QList<Payment>& rows = next.payments;
    const qsizetype at = indexOf(rows, row);
    if (wanted <= 0 || at < 0 || rows.at(at).isPaid || next.isClosed())
        return;
    // The even share leaves the bill as it is.
    if (wanted * rows.size() == next.remainingCents())
        return;
    // Worked out again from the current state, whatever limit the caller applied before.
    if (wanted > money::toCents(maxAmountFor(row)))
        return;
    const bool nothingPaid = std::none_of(rows.begin(), rows.end(), [](const Payment& p) { return p.isPaid; });
    // Asking for the whole bill folds the split into this row: of three rows of 10.00, the one set
    // to 30.00 is left alone. It needs a bill with nothing paid, since a paid row must not be
    // dropped.
    if (wanted == next.remainingCents() && nothingPaid) {
        Payment only = rows.at(at);
        if (money::toCents(only.amount) == wanted)
            only.isAmountEdited = true;
        only.amount = money::fromCents(wanted);
        rows = {only};
        emitState(next);
        return;
    }
    rows[at].amount = money::fromCents(wanted);
    // Marked before the sharing, which then passes it over. Of three free rows of 10.00, one set
    // to 20.00 leaves 5.00 for each of the others; set to 29.00 it leaves them 0.50 each, so both
    // go and 1.00 stays unpaid.
    rows[at].isAmountEdited = true;
    const money::Cents open = next.remainingCents() - editedUnpaidCents(rows);
    rows = shareAmongFree(rows, open);
    // Free rows under 1.00 go; the rest of them take their part. What no
    // row takes stays unpaid and comes back as a row once the others are paid.
    rows.removeIf([](const Payment& p) { return isFree(p) && money::toCents(p.amount) < 100; });
    rows = shareAmongFree(rows, open);
    emitState(next);
}

void PaymentController::setPaymentRowMethod(const Payment& row, const PaymentMethod& method)
{
    PaymentState next = state();
    // Matched by id alone, so the method lands even if the amount was shared anew meanwhile; a
    // paid row keeps the method it was charged with.
    for (Payment& p : next.payments) {
        if (p.id == row.id && !p.isPaid)
            p.paymentMethod = method.name;
    }
    emitState(next);
}

void PaymentController::markPaymentPaid(const Payment& row, std::optional<double> cashReceived, const QString& email,
                                        const PaymentMethod& method)
{
    PaymentState next = state();
    // The row as the form knew it, charged once; a row changed meanwhile
    // is left alone.
    qsizetype at = indexOf(next.payments, row);
    // The form may not have seen its own method change yet.
    for (qsizetype i = 0; at < 0 && i < next.payments.size(); ++i) {
        // The form's method is put into the row before comparing, so a difference in method alone
        // still finds it.
        if (next.payments.at(i).withPaymentMethod(row.paymentMethod) == row)
            at = i;
    }
    if (at < 0 || next.payments.at(at).isPaid || next.isClosed())
        return;
    Payment& paid = next.payments[at];
    paid.isPaid = true;
    paid.paymentMethod = method.name;
    paid.email = email.isEmpty() ? std::nullopt : std::optional<QString>(email);
    if (cashReceived)
        paid.cashReceived = *cashReceived;
    // The row's amount comes off, not the cash handed over: 50.00 given for a row of 32.10 lowers
    // the remainder by 32.10.
    next.remaining = money::fromCents(next.remainingCents() - money::toCents(paid.amount));
    emitState(next);
    // Rows can add up to less than the bill after an edit dropped small ones: once the 29.00 of a
    // 30.00 bill is paid, the last 1.00 gets its own row here.
    if (state().remainingCents() > 0 && state().allRowsPaid())
        addRemainderPayment(state().remainingCents());
}

// Any unpaid remainder gets a row: a sale closes only when fully paid.
void PaymentController::addRemainderPayment(money::Cents amount)
{
    if (amount <= 0)
        return;
    PaymentState next = state();
    next.payments.append(newRow(nextId(next.payments), amount));
    emitState(next);
}

QCoro::Task<void> PaymentController::payBill(qint64 employeeId, qint64 restaurantId, qint64 tpvId)
{
    const PaymentState start = state();
    // Never a second close, nor one while a close runs, nor one after the
    // payments were kept without a close.
    if (start.status == CompletePaymentStatus::loading || start.isClosed() || start.saleKept
        || start.chargedElsewhere)
        co_return;
    if (!start.coversTotal()) {
        PaymentState refused = start;
        refused.status = CompletePaymentStatus::failure;
        refused.message = kNotCovered;
        emitState(refused);
        co_return;
    }
    QPointer<PaymentController> self(this);
    PaymentState loading = start;
    loading.status = CompletePaymentStatus::loading;
    loading.message.clear();
    emitState(loading);

    const BillInfo order = start.order.value_or(BillInfo{});
    SaleCloseRequest request;
    request.ticketId = start.ticketId;
    if (order.customer)
        request.customerId = order.customer->id;
    request.employeeId = employeeId;
    request.restaurantId = restaurantId;
    request.tpvId = tpvId;
    request.order = order;
    request.payments = start.payments;
    request.total = start.total;
    request.change = money::fromCents(start.changeCents());
    request.saleKey = m_saleKey;
    for (const OrderItem& line : order.items) {
        // A sale without a ticket sends all its lines; an existing ticket gets only those not
        // read-only, so a retry leaves out the lines marked as landed after a failed close.
        if (start.ticketId == 0 || !line.isReadOnly)
            request.lines.append(line);
    }
    // Copied before the request is moved away below; keepSaleUnclosed() hands on this copy.
    m_lastRequest = request;
    // Ticket id 0 means there is no ticket yet, so one is created and closed in a single call, and
    // its id is taken from the receipt on success.
    QCoro::Task<Result<Receipt>> closing =
        start.ticketId != 0 ? m_closeTicket(std::move(request)) : m_createAndCloseTicket(std::move(request));
    const Result<Receipt> closed = co_await std::move(closing);
    if (!self)
        co_return;
    std::optional<KitchenOrderDue> landed;
    if (closed.isFailure()) {
        // Lines may have reached the ticket although the close failed. The status stays loading
        // during this second wait, which keeps another payBill() out.
        QCoro::Task<std::optional<KitchenOrderDue>> reading = linesNowOnTicket(order.items);
        landed = co_await std::move(reading);
        if (!self)
            co_return;
    }
    PaymentState next = state();
    if (closed.isFailure()) {
        next.status = CompletePaymentStatus::failure;
        next.message = closed.failure().message();
        // This flag bars both a further payBill() and keepSaleUnclosed().
        next.chargedElsewhere = closed.failure().cause() == Failure::Cause::ClosedElsewhere;
        if (landed && next.order && next.order->items.size() == landed->sale.items.size()) {
            // Lines are paired by position, hence the size check above, and the flag is only ever
            // turned on: a line already read-only stays so.
            for (qsizetype i = 0; i < next.order->items.size(); ++i)
                next.order->items[i].isReadOnly = next.order->items.at(i).isReadOnly
                                                  || landed->sale.items.at(i).isReadOnly;
            next.kitchenOrders.append(*landed);
        }
    } else {
        next.status = CompletePaymentStatus::success;
        next.message.clear();
        if (next.ticketId == 0)
            next.ticketId = closed.value().id;
        next.closedSale = closed.value();
    }
    emitState(next);
}

// The kept sale tells which of its lines reached the ticket; the bill's
// order matches it line for line.
QCoro::Task<std::optional<KitchenOrderDue>> PaymentController::linesNowOnTicket(QList<OrderItem> before)
{
    QCoro::Task<Result<QList<UnclosedSale>>> reading = m_unclosedSales();
    const Result<QList<UnclosedSale>> kept = co_await std::move(reading);
    if (kept.isFailure())
        co_return std::nullopt;
    for (const UnclosedSale& sale : kept.value()) {
        if (sale.key == m_saleKey && sale.items.size() == before.size())
            co_return KitchenOrderDue::between(before, sale);
    }
    co_return std::nullopt;
}

// Changes the status alone; the receipt and ticket id stored by payBill() stay.
void PaymentController::markSaleClosed()
{
    PaymentState next = state();
    next.status = CompletePaymentStatus::saleClosed;
    emitState(next);
}

QCoro::Task<void> PaymentController::keepSaleUnclosed()
{
    const PaymentState start = state();
    // The failure status alone is not enough: payBill() also sets it when the rows do not cover
    // the total, before any request is recorded.
    if (start.status != CompletePaymentStatus::failure || !start.allRowsPaid() || start.isClosed() || start.saleKept
        || start.chargedElsewhere || !m_lastRequest)
        co_return;
    QPointer<PaymentController> self(this);
    PaymentState keeping = start;
    // Loading shuts out payBill() and a second call here while the sale is being kept.
    keeping.status = CompletePaymentStatus::loading;
    emitState(keeping);
    QCoro::Task<Result<Unit>> task = m_keepUnclosedSale(*m_lastRequest);
    const Result<Unit> kept = co_await std::move(task);
    if (!self)
        co_return;
    PaymentState next = state();
    // Back to failure even when keeping worked, because the sale is still not closed; saleKept
    // then bars another close or keep.
    next.status = CompletePaymentStatus::failure;
    if (kept.isFailure())
        next.message = kept.failure().message();
    else
        next.saleKept = true;
    emitState(next);
}

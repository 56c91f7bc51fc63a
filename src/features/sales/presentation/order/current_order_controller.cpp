/*
 * Holds the order being built and publishes each edit as a new state. Saving, deleting a sent line
 * and cancelling are coroutines that share the flag m_writing: it is set before the request and
 * cleared when the answer arrives, and meanwhile the edits and further requests return without
 * effect. Loading takes two steps: loadTicket parks the ticket and starts a timer, and
 * takeLoadedTicket moves it into the state. Outcomes are read from saveStatus, deleteItemStatus
 * and cancelStatus.
 */
#include "features/sales/presentation/order/current_order_controller.h"

#include "core/clock/clock.h"
#include "core/formats/date_format.h"
#include "features/sales/domain/order_lines.h"

#include <QPointer>

#include <utility>

namespace {

// Name and comment as the save dialog edits them.
SimpleTextInput detailInput(const QString& text)
{
    return SimpleTextInput(text, false, 3, true);
}

SimpleTextInput orderTypeInput(const QString& text)
{
    return SimpleTextInput(text, false, 3, false);
}

} // namespace

CurrentOrderController::CurrentOrderController(CreateTicket createTicket, UpdateTicket updateTicket,
                                               DeleteTicketItem deleteTicketItem, CancelTicket cancelTicket,
                                               QObject* parent)
    : Controller<CurrentOrderState>(CurrentOrderState(), parent)
    , m_createTicket(std::move(createTicket))
    , m_updateTicket(std::move(updateTicket))
    , m_deleteTicketItem(std::move(deleteTicketItem))
    , m_cancelTicket(std::move(cancelTicket))
{
    m_loadDelay.setInterval(kLoadDelay);
    connect(&m_loadDelay, &ClockTimer::timeout, this, &CurrentOrderController::takeLoadedTicket);
}

void CurrentOrderController::addItem(const OrderItem& line)
{
    // While a save or a cancellation carries the order, the order holds still:
    // a line added now would be neither sent nor kept once the request ends.
    if (m_writing)
        return;
    // Passing through adding first gives listeners a change to added for every add, even for two
    // in a row.
    change([](auto& s) { s.addStatus = AddProductStatus::adding; });
    const std::optional<QList<OrderItem>> items = order_lines::withAdded(state().items, line, kMaxQuantity);
    if (!items) {
        // At the quantity limit the lines stay as they were. The status still returns to added, so
        // that it does not hang in adding, and the signal tells of the limit.
        change([](auto& s) { s.addStatus = AddProductStatus::added; });
        Q_EMIT quantityLimitReached();
        return;
    }
    change([&](auto& s) {
        s.items = *items;
        s.addStatus = AddProductStatus::added;
    });
}

void CurrentOrderController::incrementItem(const OrderItem& line)
{
    if (m_writing)
        return;
    // The tapped line itself: lines that differ only in their comments stay
    // apart, so a line that merely matches it may be another one.
    const qsizetype index = order_lines::indexOfUnsent(state().items, line);
    if (index < 0)
        return;
    // A line one below kMaxQuantity can still reach it; a line already there is refused.
    if (state().items.at(index).quantity >= kMaxQuantity) {
        Q_EMIT quantityLimitReached();
        return;
    }
    change([&](auto& s) {
        // The count is taken from the line in the state, not from the tapped copy: 2 there becomes
        // 3.
        s.items[index] = line.withQuantity(s.items.at(index).quantity + 1);
        // An edit withdraws the last save's outcome, so an earlier validate or success does not
        // stand for the changed order.
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::decrementItem(const OrderItem& line)
{
    if (m_writing)
        return;
    // Takes the first line equal to the given one; if there is none, the order stays unchanged.
    const qsizetype index = state().items.indexOf(line);
    if (index < 0)
        return;
    // At a quantity of 1 the line is removed instead of staying with 0; a quantity of 3 becomes 2.
    const bool lastUnit = state().items.at(index).quantity <= 1;
    // The last line of a new order takes the whole order with it; a loaded
    // ticket stays, so that the next save updates it.
    if (lastUnit && state().items.size() == 1 && !state().hasTicket()) {
        clearOrder();
        return;
    }
    change([&](auto& s) {
        if (lastUnit)
            s.items.removeAt(index);
        else
            s.items[index] = line.withQuantity(s.items.at(index).quantity - 1);
        s.saveStatus = SendFormStatus::invalid;
    });
}

// Removes the first equal line. Unlike decrementItem on a new order, taking the last line away
// here leaves the name, customer and ticket in place.
void CurrentOrderController::removeItem(const OrderItem& line)
{
    if (m_writing)
        return;
    change([&](auto& s) {
        s.items.removeOne(line);
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::replaceItem(const OrderItem& line, qsizetype index)
{
    if (m_writing)
        return;
    // The line is addressed by position, so equal lines are not confused. An index outside the
    // list, for instance one taken before the list shrank, is ignored.
    if (index < 0 || index >= state().items.size())
        return;
    change([&](auto& s) { s.items[index] = line; });
}

void CurrentOrderController::setOrderType(const QString& deliveryMethodName)
{
    if (m_writing)
        return;
    change([&](auto& s) {
        s.orderTypeInput = orderTypeInput(deliveryMethodName);
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::setCustomer(const Customer& customer)
{
    if (m_writing)
        return;
    change([&](auto& s) {
        s.customer = customer;
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::clearOrder()
{
    if (m_writing)
        return;
    // A ticket still waiting to be loaded would land in the new order.
    m_loadDelay.stop();
    m_ticketToLoad.reset();
    // Resets lines, ticket, details, customer and statuses in one change, so listeners see no
    // half-cleared order. The order type and savedTicket are not touched and carry over.
    change([](auto& s) {
        s.items.clear();
        s.ticket = Ticket::blank();
        s.nameInput = SimpleTextInput();
        s.commentsInput = SimpleTextInput();
        s.saveStatus = SendFormStatus::invalid;
        s.cancelStatus = SendFormStatus::invalid;
        s.updatedAfter = TicketUpdatedAfter::saveChanges;
        s.customer = Customer::blank();
        s.loadingTicket = false;
        s.detailsEdited = false;
    });
}

void CurrentOrderController::setDefaultTicketName()
{
    if (m_writing)
        return;
    const QString now = formatDate(Clock::current().now().toLocalTime(), UiDateFormats::hourFormat);
    change([&](auto& s) {
        s.nameInput = detailInput(QStringLiteral("Ticket - ") + now);
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::setTicketName(const QString& text)
{
    if (m_writing)
        return;
    change([&](auto& s) {
        s.nameInput = detailInput(text);
        s.isFormValid = s.nameInput.isValid();
        // applyTicketDetails sets this flag; typing again takes it back until the details are
        // applied once more.
        s.detailsEdited = false;
        s.loadingTicket = false;
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::setTicketComments(const QString& text)
{
    if (m_writing)
        return;
    change([&](auto& s) {
        s.commentsInput = detailInput(text);
        // The name alone decides whether the form is valid, even when it is the comment that
        // changed.
        s.isFormValid = s.nameInput.isValid();
        s.detailsEdited = false;
        s.loadingTicket = false;
        s.saveStatus = SendFormStatus::invalid;
    });
}

void CurrentOrderController::validateTicketForm()
{
    if (m_writing)
        return;
    change([](auto& s) {
        // Rebuilds both inputs from their own text, so that one still at its default, as
        // clearOrder leaves it, is checked by the same rules as typed text.
        s.nameInput = detailInput(s.nameInput.value());
        s.commentsInput = detailInput(s.commentsInput.value());
        s.isFormValid = s.nameInput.isValid();
        s.detailsEdited = false;
        s.saveStatus = SendFormStatus::validating;
    });
    // An invalid form stops at validating; a valid one moves on to validate in a second change,
    // which listeners can take as the cue to save.
    if (state().isFormValid)
        change([](auto& s) { s.saveStatus = SendFormStatus::validate; });
}

void CurrentOrderController::applyTicketDetails()
{
    if (m_writing)
        return;
    change([](auto& s) {
        // A new order keeps the blank ticket: a named blank ticket would pass
        // for a loaded one, and the next save would update ticket 0. Its
        // name and comment travel in the inputs anyway.
        if (s.hasTicket())
            s.ticket = s.ticket.withNameAndComments(s.nameInput.value(), s.commentsInput.value());
        s.detailsEdited = true;
        s.saveStatus = SendFormStatus::invalid;
    });
}

// Gathers what both kinds of save send. The caller chooses the lines, while heldLineIds is filled
// from the whole order: with a read-only line of id 7 and one new line, saveTicketChanges passes
// just the new line and the draft still names 7 as held.
TicketDraft CurrentOrderController::draft(qint64 restaurantId, qint64 employeeId, QList<OrderItem> lines) const
{
    const CurrentOrderState& s = state();
    TicketDraft d;
    d.name = s.nameInput.value();
    d.comments = s.commentsInput.value();
    d.orderType = s.orderTypeInput.value();
    // A blank customer leaves customerId at its default, so the blank record's id is not sent.
    if (!s.customer.isEmpty())
        d.customerId = s.customer.id;
    d.employeeId = employeeId;
    d.restaurantId = restaurantId;
    d.lines = std::move(lines);
    for (const OrderItem& line : s.items) {
        if (line.isReadOnly)
            d.heldLineIds.append(line.id);
    }
    return d;
}

// Common end of both saves. A failure keeps the order and adds the message; a success puts the
// answer in savedTicket, leaving the ticket and lines being edited alone. updatedAfter changes
// when a value is given, which saveNewTicket does not do.
void CurrentOrderController::saved(const Result<Ticket>& result, std::optional<TicketUpdatedAfter> updatedAfter)
{
    result.fold(
        [&](const Failure& failure) {
            change([&](auto& s) {
                s.saveStatus = SendFormStatus::failure;
                s.message = failure.message();
            });
        },
        [&](const Ticket& ticket) {
            change([&](auto& s) {
                s.saveStatus = SendFormStatus::success;
                s.savedTicket = ticket;
                if (updatedAfter)
                    s.updatedAfter = *updatedAfter;
            });
        });
}

QCoro::Task<void> CurrentOrderController::saveNewTicket(qint64 restaurantId, qint64 employeeId)
{
    if (m_writing)
        co_return;
    // Set before the first state change, so that an edit made by a listener in response to
    // submitting is already refused.
    m_writing = true;
    QPointer<CurrentOrderController> self(this);
    change([](auto& s) { s.saveStatus = SendFormStatus::submitting; });
    auto create = m_createTicket(draft(restaurantId, employeeId, state().items));
    const Result<Ticket> result = co_await std::move(create);
    // The controller may have been destroyed during the wait, and then neither m_writing nor the
    // state may be touched.
    if (!self)
        co_return;
    // Cleared before the outcome is published: a listener that answers success with clearOrder
    // would otherwise find the order still locked.
    m_writing = false;
    saved(result, std::nullopt);
}

QCoro::Task<void> CurrentOrderController::saveTicketChanges(qint64 restaurantId, qint64 employeeId,
                                                            TicketUpdatedAfter updatedAfter)
{
    if (m_writing)
        co_return;
    m_writing = true;
    QPointer<CurrentOrderController> self(this);
    change([](auto& s) { s.saveStatus = SendFormStatus::submitting; });
    // Works on a copy, so the read-only lines leave the request but stay in the order shown.
    QList<OrderItem> unsent = state().items;
    unsent.removeIf([](const OrderItem& line) { return line.isReadOnly; });
    auto saving = m_updateTicket(draft(restaurantId, employeeId, std::move(unsent)), state().ticket.id);
    const Result<Ticket> result = co_await std::move(saving);
    if (!self)
        co_return;
    m_writing = false;
    saved(result, updatedAfter);
}

void CurrentOrderController::loadTicket(const Ticket& ticket)
{
    if (m_writing)
        return;
    // A second call before the timer fires replaces the parked ticket, so the last one asked for
    // is the one loaded.
    m_ticketToLoad = ticket;
    change([](auto& s) { s.loadingTicket = true; });
    m_loadDelay.start();
}

void CurrentOrderController::takeLoadedTicket()
{
    // A timeout with nothing parked, such as after the ticket has been taken, changes nothing.
    if (!m_ticketToLoad)
        return;
    // The slot is emptied before the state changes, so a ticket parked by a listener during that
    // change is not wiped.
    const Ticket ticket = *std::exchange(m_ticketToLoad, std::nullopt);
    // The ticket replaces the order as a whole: lines not yet saved are dropped, and name,
    // comments, order type and customer come from the ticket, all in one change.
    change([&](auto& s) {
        s.ticket = ticket;
        s.items.clear();
        for (const TicketItem& item : ticket.items)
            s.items.append(OrderItem::fromTicketItem(item));
        s.nameInput = detailInput(ticket.name);
        s.commentsInput = detailInput(ticket.comments);
        s.orderTypeInput = orderTypeInput(ticket.orderType);
        s.customer = ticket.customer;
        s.detailsEdited = false;
        s.loadingTicket = false;
    });
}

QCoro::Task<void> CurrentOrderController::deleteSentItem(qint64 itemId)
{
    if (m_writing)
        co_return;
    m_writing = true;
    QPointer<CurrentOrderController> self(this);
    change([](auto& s) { s.deleteItemStatus = BlocDataStatus::loading; });
    auto remove = m_deleteTicketItem(state().ticket.id, itemId);
    const Result<Unit> result = co_await std::move(remove);
    if (!self)
        co_return;
    m_writing = false;
    // A refused deletion leaves the line in the order and reports the message.
    if (result.isFailure()) {
        change([&](auto& s) {
            s.deleteItemStatus = BlocDataStatus::failure;
            s.message = result.failure().message();
        });
        co_return;
    }
    change([&](auto& s) {
        // The line leaves the order once the request has succeeded, not before. It is looked up by
        // id in the current state.
        s.items = order_lines::withoutSentLine(s.items, itemId);
        s.deleteItemStatus = BlocDataStatus::success;
    });
}

// Changes cancelStatus but not the order itself, even on success; emptying it takes a separate
// clearOrder, which works again once m_writing is cleared.
QCoro::Task<void> CurrentOrderController::cancelTicket()
{
    if (m_writing)
        co_return;
    m_writing = true;
    QPointer<CurrentOrderController> self(this);
    change([](auto& s) { s.cancelStatus = SendFormStatus::submitting; });
    auto cancel = m_cancelTicket(state().ticket.id);
    const Result<Unit> result = co_await std::move(cancel);
    if (!self)
        co_return;
    m_writing = false;
    if (result.isFailure()) {
        change([&](auto& s) {
            s.cancelStatus = SendFormStatus::failure;
            s.message = result.failure().message();
        });
        co_return;
    }
    change([](auto& s) { s.cancelStatus = SendFormStatus::success; });
}

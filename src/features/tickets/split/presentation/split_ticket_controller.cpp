/*
 * Runs the split editor: it turns a ticket's lines into drafts, moves ticked items between them,
 * edits their texts and sends the result to the back office. Everything the screen needs goes
 * through the shared state, altered by change. initialize comes first, as it fills the drafts and
 * the restaurant id that later rebuilds use. A save compares the drafts with a fresh read of the
 * ticket before it sends anything, and createdTickets remembers which drafts were made, so that a
 * retry leaves them out.
 */
#include "features/tickets/split/presentation/split_ticket_controller.h"

#include "features/tickets/split/domain/split_drafts.h"

#include <QPointer>

#include <algorithm>

namespace {

SimpleTextInput textInput(const QString& text)
{
    return SimpleTextInput(text, false, SplitTicketState::kTextMinLength, false);
}

} // namespace

SplitTicketController::SplitTicketController(MoveAndCreateTickets moveAndCreate, ReadSplitTicket readTicket,
                                             QObject* parent)
    : Controller<SplitTicketState>({}, parent), m_moveAndCreate(std::move(moveAndCreate)),
      m_readTicket(std::move(readTicket))
{
}

// Unsent lines put the editor in failure from the start, and hasUnsentLines makes every later
// saveSplit refuse as well.
void SplitTicketController::initialize(const Ticket& ticket, qint64 restaurantId, const QList<OrderItem>& lines)
{
    const bool unsent = std::any_of(lines.begin(), lines.end(),
                                    [](const OrderItem& line) { return !split_drafts::isSentLine(line); });
    m_restaurantId = restaurantId;
    change([&](SplitTicketState& s) {
        s.tickets = split_drafts::initialDrafts(ticket, restaurantId, lines);
        s.hasUnsentLines = unsent;
        if (unsent) {
            s.saveStatus = BlocDataStatus::failure;
            s.message = kUnsentLinesText;
        }
    });
}

void SplitTicketController::selectItem(const SplitTicketItem& item)
{
    // Items of a created draft can't be ticked, nor can any while a save runs.
    if (state().isCreated(item.ticketNumber) || state().saveStatus == BlocDataStatus::loading)
        return;
    change([&](SplitTicketState& s) { s.selectedItems.append(item); });
}

void SplitTicketController::deselectItem(const SplitTicketItem& item)
{
    change([&](SplitTicketState& s) {
        // The match compares all fields, place and draft number included, so one unit is told from
        // its siblings. An item that isn't ticked is ignored.
        const qsizetype at = s.selectedItems.indexOf(item);
        if (at >= 0)
            s.selectedItems.removeAt(at);
    });
}

bool SplitTicketController::canMoveTo(int draftNumber) const
{
    const SplitTicketState& s = state();
    if (s.isCreated(draftNumber) || s.saveStatus == BlocDataStatus::loading)
        return false;
    // One ticked item from elsewhere is enough: with ticks in drafts 1 and 2, both can receive;
    // with ticks in draft 2 alone, draft 2 can't.
    return std::any_of(s.selectedItems.begin(), s.selectedItems.end(),
                       [draftNumber](const SplitTicketItem& item) { return item.ticketNumber != draftNumber; });
}

void SplitTicketController::moveSelectedTo(int draftNumber)
{
    if (state().isCreated(draftNumber) || state().saveStatus == BlocDataStatus::loading)
        return;
    change([&](SplitTicketState& s) {
        s.tickets = split_drafts::moveItems(s.tickets, s.selectedItems, draftNumber);
        // The ticked copies still carry the place and draft number from before the move, so they
        // must not be used again.
        s.selectedItems.clear();
    });
}

void SplitTicketController::addTicket()
{
    change([](SplitTicketState& s) { s.tickets.append(split_drafts::nextDraft(s.tickets)); });
}

void SplitTicketController::startEdit(int draftNumber)
{
    // Numbers start at 1 and follow the list order, so draft 3 is at index 2; anything outside the
    // list is ignored.
    if (draftNumber < 1 || draftNumber > state().tickets.size())
        return;
    const SplitTicketDraft& draft = state().tickets.at(draftNumber - 1);
    change([&](SplitTicketState& s) {
        s.nameInput = textInput(draft.name);
        s.commentsInput = textInput(draft.comments);
        // Clears the outcome of the last edit: a success left here would close the newly opened
        // dialog at its next state change.
        s.editStatus = SendFormStatus::invalid;
    });
}

void SplitTicketController::nameChanged(const QString& text)
{
    change([&](SplitTicketState& s) {
        s.nameInput = textInput(text);
        // While typing, validity depends on the name alone; the comments are checked only in
        // submitEdit.
        s.isValid = s.nameInput.isValid();
        s.editStatus = SendFormStatus::invalid;
    });
}

void SplitTicketController::commentsChanged(const QString& text)
{
    change([&](SplitTicketState& s) {
        s.commentsInput = textInput(text);
        s.isValid = s.nameInput.isValid();
        s.editStatus = SendFormStatus::invalid;
    });
}

// Works in two state changes: validating together with the fresh validity, then validate only if
// the texts passed. Empty comments pass even when their input counts as invalid, whereas the name
// must be valid.
void SplitTicketController::submitEdit()
{
    change([](SplitTicketState& s) {
        s.nameInput = textInput(s.nameInput.value());
        s.commentsInput = textInput(s.commentsInput.value());
        s.isValid = s.nameInput.isValid() && (s.commentsInput.value().isEmpty() || s.commentsInput.isValid());
        s.editStatus = SendFormStatus::validating;
    });
    if (state().isValid)
        change([](SplitTicketState& s) { s.editStatus = SendFormStatus::validate; });
}

void SplitTicketController::applyEdit(int draftNumber)
{
    // A created draft is left alone, and no success is set, so the edit does not count as applied.
    if (draftNumber < 1 || draftNumber > state().tickets.size() || state().isCreated(draftNumber))
        return;
    change([&](SplitTicketState& s) {
        SplitTicketDraft& draft = s.tickets[draftNumber - 1];
        draft.name = s.nameInput.value();
        draft.comments = s.commentsInput.value();
        s.editStatus = SendFormStatus::success;
    });
}

QString SplitTicketController::failureText(const QString& message) const
{
    QStringList made;
    for (const SplitTicketDraft& draft : state().tickets) {
        if (state().isCreated(draft.number))
            made.append(draft.name);
    }
    if (made.isEmpty())
        return message;
    // Both texts go into one arg call, so a "%1" or "%2" inside the message or a draft's name is
    // not replaced.
    return QStringLiteral("%1\nTickets ya creados (no se enviarán de nuevo): %2")
        .arg(message, made.join(QStringLiteral(", ")));
}

// Compares the quantities the ticket holds with those of the drafts, given the list of created
// ones. It serves both before sending and after a failure.
bool SplitTicketController::holdsTheDrafts(const Ticket& ticket) const
{
    return split_drafts::heldQuantities(ticket)
           == split_drafts::heldQuantities(state().tickets, state().createdTickets);
}

void SplitTicketController::showHeld(const Ticket& ticket, const QString& message)
{
    QList<OrderItem> lines;
    for (const TicketItem& item : ticket.items)
        lines.append(OrderItem::fromTicketItem(item));
    change([&](SplitTicketState& s) {
        // The drafts are rebuilt from the ticket, so the moves and texts entered so far are lost.
        // The created numbers belonged to the old drafts; kept, they would lock new drafts with
        // the same number and leave them out of a save.
        s.tickets = split_drafts::initialDrafts(ticket, m_restaurantId, lines);
        s.selectedItems.clear();
        s.createdTickets.clear();
        s.backOfficeChanged = true;
        s.saveStatus = BlocDataStatus::failure;
        s.message = message;
    });
}

// Reads the ticket, compares it with the drafts, sends them, and on failure reads it again to
// decide whether the drafts still stand. The loading status keeps a second save from starting
// while one is waiting.
QCoro::Task<void> SplitTicketController::saveSplit(qint64 ticketId)
{
    if (state().saveStatus == BlocDataStatus::loading)
        co_return;
    // The controller can be destroyed during any co_await, so self is checked after each one
    // before a member is touched.
    QPointer<SplitTicketController> self(this);
    change([](SplitTicketState& s) { s.saveStatus = BlocDataStatus::loading; });
    if (state().hasUnsentLines) {
        change([](SplitTicketState& s) {
            s.saveStatus = BlocDataStatus::failure;
            s.message = kUnsentLinesText;
        });
        co_return;
    }
    // A view older than the back office's ticket would split units it no
    // longer holds: the ticket is read first, and a changed one is shown.
    QCoro::Task<Result<Ticket>> reading = m_readTicket(ticketId);
    const Result<Ticket> current = co_await std::move(reading);
    if (!self)
        co_return;
    if (current.isFailure()) {
        change([&](SplitTicketState& s) {
            s.saveStatus = BlocDataStatus::failure;
            s.message = current.failure().message();
        });
        co_return;
    }
    if (!holdsTheDrafts(current.value())) {
        showHeld(current.value(), kChangedText);
        co_return;
    }
    // Drafts already made on the back office are left out; the first draft
    // always leads, as what stays in the ticket.
    QList<SplitTicketDraft> drafts;
    for (const SplitTicketDraft& draft : state().tickets) {
        // Draft 1 is sent even if its number is marked as created, because the repository makes
        // tickets only from the drafts after the first.
        if (draft.number != 1 && state().isCreated(draft.number))
            continue;
        SplitTicketDraft merged = draft;
        // Merging works on a copy, so the state keeps the separate units that the screen ticks.
        merged.items = split_drafts::mergeDraftItems(draft.items);
        drafts.append(merged);
    }
    // Records each draft as soon as it is made, and only once. If 2 is made and 3 fails, a retry
    // that still matches the ticket sends 1, 3 and any later ones, not 2.
    auto created = [self](int number) {
        if (self && !self->state().isCreated(number))
            self->change([number](SplitTicketState& s) { s.createdTickets.append(number); });
    };
    QCoro::Task<Result<Unit>> saving = m_moveAndCreate(ticketId, std::move(drafts), created);
    const Result<Unit> saved = co_await std::move(saving);
    if (!self)
        co_return;
    if (saved.isValue()) {
        change([](SplitTicketState& s) { s.saveStatus = BlocDataStatus::success; });
        co_return;
    }
    // Built before showHeld can run, since that clears the created numbers and replaces the drafts
    // whose names the text lists.
    const QString text = failureText(saved.failure().message());
    // Whatever failed, the screen shows what the back office holds.
    QCoro::Task<Result<Ticket>> rereading = m_readTicket(ticketId);
    const Result<Ticket> after = co_await std::move(rereading);
    if (!self)
        co_return;
    // If the ticket still matches, the drafts stay as they are and can be saved again; otherwise
    // they are rebuilt, with both messages shown.
    if (after.isValue() && !holdsTheDrafts(after.value())) {
        showHeld(after.value(), text + QLatin1Char('\n') + kChangedText);
        co_return;
    }
    change([&](SplitTicketState& s) {
        s.saveStatus = BlocDataStatus::failure;
        s.message = text;
        // Unread, the ticket may have changed: leaving reads it again.
        s.backOfficeChanged = s.backOfficeChanged || after.isFailure();
    });
}

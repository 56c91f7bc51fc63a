#pragma once

#include "core/clock/clock_timer.h"
#include "core/state/controller.h"
#include "core/tickets/usecases/delete_ticket_item.h"
#include "features/sales/domain/usecases/cancel_ticket.h"
#include "features/sales/domain/usecases/create_ticket.h"
#include "features/sales/domain/usecases/update_ticket.h"
#include "features/sales/presentation/order/current_order_state.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

// The order of the sale screen: its lines, order type, customer, the name
// and comment of its ticket, and the ticket it was loaded from. It saves
// the order as an open ticket and acts on that ticket.
class CurrentOrderController : public Controller<CurrentOrderState> {
    Q_OBJECT
public:
    // How long a loaded ticket waits before it takes the order's place.
    static constexpr std::chrono::milliseconds kLoadDelay{5};
    // The most units one line can count up to.
    static constexpr qint64 kMaxQuantity = 999;

    CurrentOrderController(CreateTicket createTicket, UpdateTicket updateTicket, DeleteTicketItem deleteTicketItem,
                           CancelTicket cancelTicket, QObject* parent = nullptr);

    // The order's lines. A merge or a tap that would take a line above
    // kMaxQuantity changes nothing and signals quantityLimitReached.
    void addItem(const OrderItem& line);
    void incrementItem(const OrderItem& line);
    void decrementItem(const OrderItem& line);
    void removeItem(const OrderItem& line);
    void replaceItem(const OrderItem& line, qsizetype index);

    void setOrderType(const QString& deliveryMethodName);
    void setCustomer(const Customer& customer);
    // A new order; the order type stays.
    void clearOrder();

    // The save dialog.
    void setDefaultTicketName();
    void setTicketName(const QString& text);
    void setTicketComments(const QString& text);
    void validateTicketForm();
    void applyTicketDetails();

    // Saving and the open ticket. A save or a cancellation does nothing
    // while another one runs, and while one runs the order and its save form
    // take no change (the screens hold them still).
    QCoro::Task<void> saveNewTicket(qint64 restaurantId, qint64 employeeId);
    QCoro::Task<void> saveTicketChanges(qint64 restaurantId, qint64 employeeId, TicketUpdatedAfter updatedAfter);
    void loadTicket(const Ticket& ticket);
    QCoro::Task<void> deleteSentItem(qint64 itemId);
    QCoro::Task<void> cancelTicket();

Q_SIGNALS:
    void quantityLimitReached();

private:
    TicketDraft draft(qint64 restaurantId, qint64 employeeId, QList<OrderItem> lines) const;
    void takeLoadedTicket();
    // Emits the outcome of a save.
    void saved(const Result<Ticket>& result, std::optional<TicketUpdatedAfter> updatedAfter);

    CreateTicket m_createTicket;
    UpdateTicket m_updateTicket;
    DeleteTicketItem m_deleteTicketItem;
    CancelTicket m_cancelTicket;
    // A save or a cancellation is on its way to the back office.
    bool m_writing = false;
    ClockTimer m_loadDelay;
    std::optional<Ticket> m_ticketToLoad;
};

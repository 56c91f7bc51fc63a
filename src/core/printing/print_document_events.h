#pragma once

#include "model/cash/cash_flow.h"
#include "model/cash/payment.h"
#include "model/cash/shift.h"
#include "model/enums/screen_enums.h"
#include "model/enums/ticket_enums.h"
#include "model/staff/restaurant.h"
#include "model/tickets/bill_info.h"
#include "model/tickets/order_item.h"
#include "model/tickets/ticket.h"

#include <QList>
#include <QString>

#include <variant>

// The documents a screen can ask the printers for. Each is handed over
// wrapped in a PrintRequestedEvent, which reads the stored printers first.

// Lines of a ticket for the kitchen: cancelled ones are flagged isCanceled.
struct PrintKitchenOrderEvent {
    Ticket ticket;
    QList<OrderItem> items;
    QString tpvName;

    bool operator==(const PrintKitchenOrderEvent&) const = default;
};

// A closed sale: its kitchen documents and, on automatic receipt printers,
// its receipt.
struct PrintSaleEvent {
    Ticket ticket;
    BillInfo billInfo;
    QString employeeName;
    QString tpvName;
    QList<Payment> payments;
    Restaurant restaurant;

    bool operator==(const PrintSaleEvent&) const = default;
};

// What follows the save of an open ticket.
struct PrintBillEvent {
    Ticket ticket;
    BillInfo billInfo;
    QString employeeName;
    QString tpvName;
    Restaurant restaurant;
    TicketUpdatedAfter updatedAfter = TicketUpdatedAfter::saveChanges;

    bool operator==(const PrintBillEvent&) const = default;
};

// The receipt of a sale, or a reprinted receipt.
struct PrintReceiptEvent {
    Ticket ticket;
    BillInfo billInfo;
    QString employeeName;
    QString tpvName;
    QList<Payment> payments;
    Restaurant restaurant;
    TicketType ticketType = TicketType::sale;

    bool operator==(const PrintReceiptEvent&) const = default;
};

// One paid part of a split bill; manual goes to every receipt printer,
// otherwise only to the automatic ones.
struct PrintSubBillEvent {
    Payment payment;
    BillInfo billInfo;
    QString employeeName;
    QString tpvName;
    Restaurant restaurant;
    bool manual = false;

    bool operator==(const PrintSubBillEvent&) const = default;
};

// The cash closing of a shift; printType is currentShift or closeShift.
struct PrintShiftReportEvent {
    Restaurant restaurant;
    Shift shift;
    QString employeeName;
    QString tpvName;
    double deposits = 0;
    double outflows = 0;
    PrintDataType printType = PrintDataType::currentShift;
    bool closed = false;

    bool operator==(const PrintShiftReportEvent&) const = default;
};

// The slip of a cash deposit or outflow, or of its cancellation.
struct PrintCashFlowEvent {
    CashFlow cashFlow;
    QString employeeName;
    QString tpvName;

    bool operator==(const PrintCashFlowEvent&) const = default;
};

// Deleted open tickets: every line goes to the kitchen as cancelled.
struct PrintCancelledTicketsEvent {
    QList<Ticket> tickets;
    QString tpvName;

    bool operator==(const PrintCancelledTicketsEvent&) const = default;
};

using PrintDocumentEvent =
    std::variant<PrintKitchenOrderEvent, PrintSaleEvent, PrintBillEvent, PrintReceiptEvent, PrintSubBillEvent,
                 PrintShiftReportEvent, PrintCashFlowEvent, PrintCancelledTicketsEvent>;

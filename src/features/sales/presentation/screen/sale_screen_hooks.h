#pragma once

#include "core/cash/unclosed_sales.h"
#include "core/printing/failed_prints.h"
#include "core/printing/print_requests.h"
#include "model/enums/ticket_enums.h"
#include "model/printing/printer.h"
#include "model/staff/app_prefs.h"
#include "model/staff/employee.h"
#include "model/tickets/bill_info.h"
#include "model/tickets/order_item.h"
#include "model/tickets/ticket.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class ControllerBase;

// A ticket the back office has just saved, with what the kitchen screens
// and the bill printer need of it.
struct SavedTicketOutcome {
    QString employeeName;
    QString comments;
    QString name;
    Ticket savedTicket;
    // The order's lines carrying the ids of the saved ticket's items.
    QList<OrderItem> linesWithIds;
    // Every line again, not only the new ones.
    bool resendAll = false;
    BillInfo billInfo;
    QString billEmployeeName;
    QString tpvName;
    Restaurant restaurant;
    TicketUpdatedAfter updatedAfter = TicketUpdatedAfter::saveChanges;
};

// Lines the back office has confirmed as gone: a cancelled ticket's sent
// lines, or one deleted sent line.
struct CancelledLinesOutcome {
    QString employeeName;
    QString comments;
    QString name;
    Ticket ticket;
    // Marked cancelled, for the kitchen print.
    QList<OrderItem> lines;
    QString tpvName;
};

// What the sale screen reads from, and asks of, the application-wide
// controllers and the devices, which live outside this feature.
struct SaleScreenHooks {
    // The signed-in restaurant and terminal (with its current shift).
    std::function<AppPrefs()> prefs;
    // The employee signed in by PIN, with the role's permission flags.
    std::function<Employee()> employee;
    // The printers configured on the terminal.
    std::function<QList<Printer>()> printers;
    // The terminal data download is running.
    std::function<bool()> downloading;
    // Run every time the screen is built: the printer and payment-method loads.
    std::function<void()> startConfiguration;
    // The steps of a synchronisation other than the sale data's own reload.
    std::function<QCoro::Task<void>(qint64 restaurantId, qint64 tpvId)> syncTerminalData;
    std::function<QCoro::Task<void>()> reloadAppPrefs;
    std::function<QCoro::Task<void>()> loadPaymentMethods;
    // The session controller: with each of its states the screen reads the
    // printers and payment methods again.
    QPointer<ControllerBase> session;
    // Controllers whose every state may change what the screen shows.
    QList<QPointer<ControllerBase>> publishers;
    // The application's version; empty while unknown.
    std::function<QString()> appVersion;

    // The kitchen screens and printers, told once the back office confirmed.
    std::function<void(const SavedTicketOutcome&)> ticketSaved;
    std::function<void(const CancelledLinesOutcome&)> linesCancelled;
    std::function<void(const QList<Printer>&)> openCashDrawer;

    // The application-wide printing controller, whose notices the screen
    // shows, and the jobs that did not reach their printers.
    QPointer<PrintRequests> printing;
    QPointer<FailedPrints> failedPrints;
    // The paid sales the back office has not closed yet, and the read of
    // their tickets that drops those charged elsewhere (as the drawer opens).
    QPointer<UnclosedSales> unclosedSales;
    std::function<void()> checkUnclosedSales;
};

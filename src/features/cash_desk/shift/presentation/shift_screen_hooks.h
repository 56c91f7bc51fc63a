#pragma once

#include "core/cash/unclosed_sales.h"

#include "core/printing/print_requests.h"
#include "model/catalog/payment_method.h"
#include "model/printing/printer.h"
#include "model/staff/app_prefs.h"
#include "model/staff/employee.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <functional>

class ControllerBase;

// What the shift screens read from, and ask of, the application-wide
// session, configuration and printing controllers.
struct ShiftScreenHooks {
    // The chosen restaurant and terminal, with its current shift.
    std::function<AppPrefs()> prefs;
    // The employee signed in by PIN, with the role's permissions.
    std::function<Employee()> employee;
    std::function<QList<Printer>()> printers;
    std::function<QList<PaymentMethod>()> paymentMethods;
    // Reads the stored restaurant and terminal choice into the session again.
    std::function<QCoro::Task<void>()> reloadAppPrefs;
    // Controllers whose every state may change what the screens show.
    QList<QPointer<ControllerBase>> publishers;
    // The application-wide printing controller (the closed-shift page's).
    QPointer<PrintRequests> printing;
    // The paid sales the back office has not closed yet: closing the shift
    // names them first.
    QPointer<UnclosedSales> unclosedSales;

    // The configured printers that print receipts.
    QList<Printer> receiptPrinters() const
    {
        QList<Printer> out;
        for (const Printer& printer : printers())
            if (printer.canPrintReceipts)
                out.append(printer);
        return out;
    }
};

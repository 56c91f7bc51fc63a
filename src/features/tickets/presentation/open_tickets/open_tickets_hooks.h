#pragma once

#include "core/kitchen/kitchen_order_sender.h"
#include "core/printing/print_requests.h"
#include "model/staff/app_prefs.h"
#include "model/staff/employee.h"

#include <QPointer>

#include <functional>
#include <memory>

// What the open-tickets screens read from, and hand to, the rest of the
// application.
struct OpenTicketsHooks {
    // The signed-in restaurant and terminal.
    std::function<AppPrefs()> prefs;
    // The employee signed in by PIN, with the role's permission flags.
    std::function<Employee()> employee;
    // The kitchen screens and the printers, told of confirmed cancellations.
    std::shared_ptr<KitchenOrderSender> kitchen;
    QPointer<PrintRequests> printing;

    Employee currentEmployee() const { return employee ? employee() : Employee::blank(); }
    AppPrefs currentPrefs() const { return prefs ? prefs() : AppPrefs{}; }
};

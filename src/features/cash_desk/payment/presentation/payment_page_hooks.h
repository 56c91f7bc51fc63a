#pragma once

#include "core/kitchen/kitchen_order_sender.h"
#include "core/printing/print_requests.h"
#include "model/catalog/payment_method.h"
#include "model/staff/app_prefs.h"
#include "model/staff/employee.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class ControllerBase;

// What the payment page reads from the application-wide controllers and
// the devices, which live outside this feature.
struct PaymentPageHooks {
    // The signed-in restaurant and terminal.
    std::function<AppPrefs()> prefs;
    // The employee signed in by PIN.
    std::function<Employee()> employee;
    std::function<QList<PaymentMethod>()> paymentMethods;
    // Controllers whose states may change the payment methods.
    QList<QPointer<ControllerBase>> publishers;
    // The application-wide printing controller.
    QPointer<PrintRequests> printing;
    std::shared_ptr<KitchenOrderSender> kitchen;
};

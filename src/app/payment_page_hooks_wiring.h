#pragma once

#include "features/cash_desk/payment/presentation/payment_page_hooks.h"

class AppScope;
class ServiceRegistry;

// What the payment page reads from the session and the configuration, and
// the kitchen screens and printers it tells of a closed sale.
PaymentPageHooks paymentPageHooks(AppScope& scope, ServiceRegistry& registry);

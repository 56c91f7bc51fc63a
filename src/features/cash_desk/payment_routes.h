#pragma once

#include "features/cash_desk/payment/presentation/payment_page_hooks.h"

#include <functional>

class AppRouter;
class ServiceRegistry;

// Attaches "/bill-payment:total&:ticketId", the payment of an order given
// as the route's BillInfo argument.
void addPaymentRoutes(AppRouter& router, ServiceRegistry& registry, std::function<PaymentPageHooks()> hooks);

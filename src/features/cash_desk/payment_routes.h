#pragma once

#include "features/cash_desk/payment/presentation/payment_page_hooks.h"

#include <functional>

class AppRouter;
class ServiceRegistry;

// Attaches "/bill-payment:total&:ticketId", the payment of an order given
// as the route's BillInfo argument, and "/unclosed-sales", the paid sales
// the back office has not closed yet.
void addPaymentRoutes(AppRouter& router, ServiceRegistry& registry, std::function<PaymentPageHooks()> hooks);

#pragma once

#include "features/sales/presentation/screen/sale_screen_hooks.h"

class AppScope;
class ServiceRegistry;

// What the sale screen reads from, and asks of, the application-wide
// controllers, the kitchen screens and the printers.
SaleScreenHooks saleScreenHooks(AppScope& scope, ServiceRegistry& registry);

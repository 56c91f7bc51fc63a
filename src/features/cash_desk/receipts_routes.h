#pragma once

#include "features/cash_desk/receipts/presentation/receipts_screen_hooks.h"

class AppRouter;
class ServiceRegistry;

// Attaches "/receipts" (no argument; one given is ignored).
void addReceiptsRoutes(AppRouter& router, ServiceRegistry& registry, ReceiptsScreenHooks hooks);

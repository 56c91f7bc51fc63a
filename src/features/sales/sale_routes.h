#pragma once

#include "features/sales/presentation/screen/sale_screen_hooks.h"

#include <functional>

class AppRouter;
class SalePage;
class ServiceRegistry;

// Attaches "/", the sale screen. Each new page is handed to onBuilt, where
// the application plugs in what comes from other features (the catalogue).
void addSaleRoutes(AppRouter& router, ServiceRegistry& registry, std::function<SaleScreenHooks()> hooks,
                   std::function<void(SalePage&)> onBuilt = {});

#pragma once

#include "model/staff/restaurant.h"

#include <functional>

class AppRouter;
class ServiceRegistry;

// What the failed-print page needs from the application-wide controllers.
struct PrintingRouteHooks {
    // The restaurant chosen now, passed with every retry.
    std::function<Restaurant()> restaurant;
};

// Attaches "/print-failure" (no argument; one given is ignored).
void addPrintingRoutes(AppRouter& router, ServiceRegistry& registry, PrintingRouteHooks hooks);

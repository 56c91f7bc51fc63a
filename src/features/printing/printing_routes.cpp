/*
 * Attaches the failed-print page to the router, building a new page over the registry's board for
 * each request.
 */
#include "features/printing/printing_routes.h"

#include "core/registry/service_registry.h"
#include "features/printing/presentation/failed_print/failed_print_jobs_board.h"
#include "features/printing/presentation/failed_print/print_failure_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

void addPrintingRoutes(AppRouter& router, ServiceRegistry& registry, PrintingRouteHooks hooks)
{
    // The registry is captured by reference and must outlive the route. Without a restaurant hook,
    // retries carry a default Restaurant.
    router.addRoute(AppRoutes::printFailure, [&registry, hooks](const RouteRequest&) -> QWidget* {
        auto restaurant = hooks.restaurant ? hooks.restaurant : [] { return Restaurant{}; };
        return new PrintFailurePage(registry.get<FailedPrintJobsBoard>(), restaurant);
    });
}

/*
 * Builds a new receipts page, with a controller from the registry, each time the route's builder
 * runs.
 */
#include "features/cash_desk/receipts_routes.h"

#include "core/registry/service_registry.h"
#include "features/cash_desk/receipts/presentation/receipts_controller.h"
#include "features/cash_desk/receipts/presentation/receipts_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

void addReceiptsRoutes(AppRouter& router, ServiceRegistry& registry, ReceiptsScreenHooks hooks)
{
    // The registry is captured by reference and must outlive the route; hooks is copied.
    router.addRoute(AppRoutes::receipts, [&registry, hooks](const RouteRequest&) -> QWidget* {
        return new ReceiptsPage(registry.get<ReceiptsController>(), hooks);
    });
}

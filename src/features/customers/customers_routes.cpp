/*
 * Builds the customer selection page when its route is opened, and gives the view its controllers
 * from the registry.
 */
#include "features/customers/customers_routes.h"

#include "core/registry/service_registry.h"
#include "features/customers/presentation/customer_select_page.h"
#include "features/customers/presentation/customer_select_view.h"
#include "features/customers/presentation/customers_controller.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

void addCustomersRoutes(AppRouter& router, ServiceRegistry& registry)
{
    // The registry is captured by reference, both here and in the inner lambda, so it must outlive
    // the route and the view.
    router.addRoute(AppRoutes::orderCustomer, [&registry](const RouteRequest&) -> QWidget* {
        auto* view = new CustomerSelectView(registry.get<CustomersController>(),
                                            [&registry] { return registry.get<CustomersController>(); });
        return new CustomerSelectPage(view);
    });
}

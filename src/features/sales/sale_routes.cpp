#include "features/sales/sale_routes.h"

#include "features/sales/presentation/screen/sale_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

void addSaleRoutes(AppRouter& router, ServiceRegistry& registry, std::function<SaleScreenHooks()> hooks,
                   std::function<void(SalePage&)> onBuilt)
{
    router.addRoute(AppRoutes::sale, [&registry, hooks, onBuilt](const RouteRequest&) -> QWidget* {
        auto* page = new SalePage(registry, hooks ? hooks() : SaleScreenHooks{});
        if (onBuilt)
            onBuilt(*page);
        return page;
    });
}

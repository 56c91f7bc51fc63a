/*
 * Maps three routes to newly built shift pages. The registry is captured by reference and must
 * outlive the router's use of these routes; hooks is copied and called for each page, so each gets
 * its own ShiftScreenHooks.
 */
#include "features/cash_desk/shift_routes.h"

#include "features/cash_desk/cash_flows/presentation/cash_flow_page.h"
#include "features/cash_desk/shift/presentation/closed_shift_page.h"
#include "features/cash_desk/shift/presentation/shift_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/route_request.h"

void addShiftRoutes(AppRouter& router, ServiceRegistry& registry, std::function<ShiftScreenHooks()> hooks)
{
    router.addRoute(AppRoutes::shift, [&registry, hooks](const RouteRequest&) -> QWidget* {
        return new ShiftPage(registry, hooks());
    });
    router.addRoute(AppRoutes::cashFlow, [&registry, hooks](const RouteRequest&) -> QWidget* {
        return new CashFlowPage(registry, hooks());
    });
    router.addRoute(AppRoutes::shiftClosed, [&registry, hooks](const RouteRequest& request) -> QWidget* {
        const std::optional<Shift> shift = request.argumentAs<Shift>();
        // A closed shift is shown from the Shift passed with the push; without one there is
        // nothing to build the page from.
        if (!shift)
            throw RouteArgumentError("a Shift was expected");
        return new ClosedShiftPage(registry, hooks(), *shift);
    });
}

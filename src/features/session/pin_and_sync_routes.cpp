/*
 * Connects three routes to their pages. The builders take controllers and services from the
 * registry when they are called, and pass the pages the hooks they need.
 */
#include "features/session/pin_and_sync_routes.h"

#include "core/registry/service_registry.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/support/domain/support_contacts.h"
#include "features/session/sync/presentation/get_data_page.h"
#include "features/session/pin/presentation/pin_code_page.h"
#include "features/session/pin/presentation/pin_controller.h"
#include "ui/router/pin_route_argument.h"
#include "features/session/support/presentation/support_page.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "platform/url/url_launcher.h"

void addPinAndSyncRoutes(AppRouter& router, ServiceRegistry& registry, PinAndSyncRouteHooks hooks)
{
    // The registry is captured by reference, so it must outlive the routes. The hooks are copied,
    // so the caller's object may go.
    router.addRoute(AppRoutes::getData, [&registry, hooks](const RouteRequest&) -> QWidget* {
        // Without a prefs hook the page gets the ids of a default AppPrefs.
        const AppPrefs prefs = hooks.prefs ? hooks.prefs() : AppPrefs{};
        return new GetDataPage(registry.get<SyncController>(), prefs.restaurant.id, prefs.tpv.id, hooks.signOut);
    });
    router.addRoute(AppRoutes::pinCode, [&registry, hooks](const RouteRequest& request) -> QWidget* {
        // The argument decides the PIN screen's type and role, so one that cannot be parsed raises
        // an error instead of opening the page with a guess.
        const std::optional<PinRouteArgument> argument = PinRouteArgument::parse(request.argument);
        if (!argument)
            throw RouteArgumentError("\"/pincode\" got an argument it cannot serve");
        return new PinCodePage(registry.get<PinController>(), argument->type, argument->role,
                               PinScreenHooks{hooks.setCurrentEmployee});
    });
    router.addRoute(AppRoutes::support, [&registry](const RouteRequest&) -> QWidget* {
        return new SupportPage(SupportInfo::shipped(), registry.get<UrlLauncher>());
    });
}

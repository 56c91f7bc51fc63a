/*
 * Builds the kitchen devices view from the registry and adds the settings route that wraps it in a
 * page with a title. The view gets one controller for its list and a factory that asks the
 * registry for another one per form.
 */
#include "features/kitchen/kitchen_routes.h"

#include "core/registry/service_registry.h"
#include "features/kitchen/presentation/devices/kitchen_devices_controller.h"
#include "features/kitchen/presentation/devices/kitchen_devices_page.h"
#include "features/kitchen/presentation/devices/kitchen_devices_view.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

QWidget* buildKitchenDevicesView(ServiceRegistry& registry, const KitchenScreenHooks& hooks, QWidget* parent)
{
    return new KitchenDevicesView(
        registry.get<KitchenDevicesController>(),
        [&registry] { return registry.get<KitchenDevicesController>(); }, hooks, parent);
}

void addKitchenRoutes(AppRouter& router, ServiceRegistry& registry, KitchenScreenHooks hooks)
{
    // The registry is captured by reference and must outlive the router's routes and the views
    // they build. The hooks are copied into the route.
    router.addRoute(AppRoutes::settingsKitchenDevices, [&registry, hooks](const RouteRequest&) -> QWidget* {
        auto* view = static_cast<KitchenDevicesView*>(buildKitchenDevicesView(registry, hooks));
        return new KitchenDevicesPage(view);
    });
}

/*
 * Connects the settings paths to their pages. Each visit runs a builder that makes a new page,
 * with printer controllers drawn from the registry through hooks.
 */
#include "features/settings/settings_routes.h"

#include "core/registry/service_registry.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/presentation/discovery/printer_discovery_controller.h"
#include "features/settings/presentation/printers/printer_form_controller.h"
#include "features/settings/presentation/printers/printers_page.h"
#include "features/settings/presentation/printers/printers_view.h"
#include "features/settings/presentation/settings_screen/settings_page.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

namespace {

// The hooks hold the registry by reference, so it must outlive the routes and the views built from
// them.
PrinterScreenHooks printerHooks(ServiceRegistry& registry, const SettingsRouteHooks& hooks)
{
    return {.terminalId = hooks.terminalId,
            .newConfiguration = [&registry] { return registry.get<ConfigurationController>(); },
            .newForm = [&registry] { return registry.get<PrinterFormController>(); },
            .newDiscovery = [&registry] { return registry.get<PrinterDiscoveryController>(); }};
}

} // namespace

void addSettingsRoutes(AppRouter& router, ServiceRegistry& registry, SettingsRouteHooks hooks)
{
    router.addRoute(AppRoutes::settings, [&registry, hooks](const RouteRequest&) -> QWidget* {
        const PrinterScreenHooks printers = printerHooks(registry, hooks);
        // The hooks are copied into the lambda because the page calls it later, after this builder
        // has returned.
        SettingsPage::Views views{
            .printers = [printers](QWidget* parent) -> QWidget* { return new PrintersView(printers, parent); },
            .kitchenDevices = hooks.kitchenDevicesView,
            .signOut = hooks.signOut};
        // The pointer is read at each visit and is null once the controller is gone, which the
        // page accepts.
        return new SettingsPage(hooks.configuration.data(), std::move(views));
    });
    router.addRoute(AppRoutes::settingsPrinters, [&registry, hooks](const RouteRequest&) -> QWidget* {
        return new PrintersPage(new PrintersView(printerHooks(registry, hooks)));
    });
}

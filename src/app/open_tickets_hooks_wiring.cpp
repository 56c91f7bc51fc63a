/*
 * Fills the open-tickets hooks: prefs and employee are lambdas that read the controllers' state at
 * each call, so later changes are seen.
 */
#include "app/open_tickets_hooks_wiring.h"

#include "core/state/app_scope.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/settings/presentation/configuration_controller.h"

OpenTicketsHooks openTicketsHooks(AppScope& scope, ServiceRegistry& registry)
{
    auto auth = scope.read<AuthController>();
    auto config = scope.read<ConfigurationController>();
    OpenTicketsHooks hooks;
    hooks.prefs = [auth] { return auth->state().prefs; };
    hooks.employee = [config] { return config->state().employee; };
    hooks.kitchen = registry.get<KitchenOrderSender>();
    // A bare pointer holds no ownership, so the printing object must outlive the hooks.
    hooks.printing = scope.read<PrintRequests>().get();
    return hooks;
}

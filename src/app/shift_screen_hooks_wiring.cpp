/*
 * Fills the shift screens' hooks: preferences, employee, printers and payment methods are read
 * from the controllers at each call, and reloadAppPrefs hands back what the session controller
 * returns.
 */
#include "app/shift_screen_hooks_wiring.h"

#include "core/cash/unclosed_sales.h"
#include "core/printing/print_requests.h"
#include "core/registry/service_registry.h"
#include "core/state/app_scope.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/settings/presentation/configuration_controller.h"

ShiftScreenHooks shiftScreenHooks(AppScope& scope, ServiceRegistry& registry)
{
    auto auth = scope.read<AuthController>();
    auto config = scope.read<ConfigurationController>();
    ShiftScreenHooks hooks;
    hooks.prefs = [auth] { return auth->state().prefs; };
    hooks.employee = [config] { return config->state().employee; };
    hooks.printers = [config] { return config->state().printers; };
    hooks.paymentMethods = [config] { return config->state().paymentMethods; };
    hooks.reloadAppPrefs = [auth] { return auth->reloadAppPrefs(); };
    // Both controllers whose state the lambdas read are listed here.
    hooks.publishers = {auth.get(), config.get()};
    // Like the unclosed sales below, a bare pointer without ownership, which must stay valid while
    // the hooks are in use.
    hooks.printing = scope.read<PrintRequests>().get();
    hooks.unclosedSales = registry.get<UnclosedSales>().get();
    return hooks;
}

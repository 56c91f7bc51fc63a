/*
 * Fills the payment page's hooks with lambdas that read the session and configuration state afresh
 * at each call, plus the printing and kitchen objects looked up once.
 */
#include "app/payment_page_hooks_wiring.h"

#include "core/state/app_scope.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/settings/presentation/configuration_controller.h"

PaymentPageHooks paymentPageHooks(AppScope& scope, ServiceRegistry& registry)
{
    auto auth = scope.read<AuthController>();
    auto config = scope.read<ConfigurationController>();
    PaymentPageHooks hooks;
    hooks.prefs = [auth] { return auth->state().prefs; };
    hooks.employee = [config] { return config->state().employee; };
    hooks.paymentMethods = [config] { return config->state().paymentMethods; };
    // The lambdas above hold config itself; this bare pointer does not keep it alive.
    hooks.publishers = {config.get()};
    hooks.printing = scope.read<PrintRequests>().get();
    hooks.kitchen = registry.get<KitchenOrderSender>();
    return hooks;
}

#include "app/root_view.h"

#include "app/payment_page_hooks_wiring.h"
#include "app/open_tickets_hooks_wiring.h"
#include "app/sale_screen_hooks_wiring.h"
#include "app/shift_screen_hooks_wiring.h"

#include "ui/frame/first_frame.h"
#include "ui/root/pos_app.h"
#include "ui/router/app_router.h"
#include "core/state/app_scope.h"
#include "features/cash_desk/payment_routes.h"
#include "features/cash_desk/receipts_routes.h"
#include "features/cash_desk/shift_routes.h"
#include "features/customers/customers_routes.h"
#include "features/kitchen/kitchen_routes.h"
#include "features/sales/sale_routes.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "core/printing/print_requests.h"
#include "features/printing/presentation/printing_controller.h"
#include "features/printing/printing_routes.h"
#include "features/session/pin_and_sync_routes.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "features/session/session_routes.h"
#include "features/sales/presentation/product_entry/product_entry_routes.h"
#include "features/session/sign_in/presentation/auth/sign_out_dialog.h"
#include "features/settings/presentation/configuration_controller.h"
#include "features/settings/settings_routes.h"
#include "features/tickets/open_tickets_routes.h"
#include "features/tickets/split_ticket_routes.h"

#include <QPointer>
#include <QTimer>

namespace {

void provideAppControllers(AppScope& scope)
{
    scope.provide<AuthController>([](AuthController& auth) { auth.checkSession(); });
    scope.provide<ConfigurationController>([](ConfigurationController& config) { config.loadSettings(); });
    scope.provide<SyncController>(); // the order menu's synchronisation
    // Starts nothing when made; screens that must not know the feature read
    // it as PrintRequests.
    scope.provide<PrintingController>();
    scope.alias<PrintRequests, PrintingController>();
}

void followColourScheme(PosApp& app, ConfigurationController& config)
{
    auto apply = [app = QPointer<PosApp>(&app), &config] {
        if (app)
            app->setLightTheme(config.state().settings.lightTheme);
    };
    QObject::connect(&config, &ControllerBase::stateChanged, &app, apply);
    apply();
}

// Signs the terminal out; the session's message tells why when it stays.
QCoro::Task<std::optional<QString>> signOutOf(std::shared_ptr<AuthController> auth)
{
    const bool signedOut = co_await auth->signOut();
    if (signedOut)
        co_return std::nullopt;
    co_return auth->state().message;
}

void attachRoutes(PosApp& app, ServiceRegistry& registry, AppScope& scope)
{
    auto auth = scope.read<AuthController>();
    addSessionRoutes(*app.router(), registry, auth.get());
    auto config = scope.read<ConfigurationController>();
    addPinAndSyncRoutes(*app.router(), registry,
                        {.prefs = [auth] { return auth->state().prefs; },
                         .setCurrentEmployee = [config](const Employee& employee) { config->setEmployee(employee); },
                         .signOut = [auth] { return signOutOf(auth); }});
    addProductEntryRoutes(*app.router());
    addPrintingRoutes(*app.router(), registry, {.restaurant = [auth] { return auth->state().prefs.restaurant; }});
    const KitchenScreenHooks kitchenHooks{.terminalId = [auth] { return auth->state().prefs.tpv.id; },
                                          .session = auth.get(),
                                          .printingGroups = [config] { return config->state().printingGroups; },
                                          .loadPrinters = [config] { config->loadPrinters(); },
                                          .configuration = config.get()};
    addKitchenRoutes(*app.router(), registry, kitchenHooks);
    addSettingsRoutes(*app.router(), registry,
                      {.configuration = config.get(),
                       .terminalId = [auth] { return auth->state().prefs.tpv.id; },
                       .kitchenDevicesView = [&registry, kitchenHooks](QWidget* parent) {
                           return buildKitchenDevicesView(registry, kitchenHooks, parent);
                       },
                       .signOut = [auth](QWidget* page) { SignOutDialog::ask(auth.get(), page); }});
    addCustomersRoutes(*app.router(), registry);
    // The printing controller is read on the first reprint, not built here.
    addReceiptsRoutes(*app.router(), registry,
                      {.prefs = [auth] { return auth->state().prefs; },
                       .print = [&scope](const PrintingEvent& event) { scope.read<PrintRequests>()->add(event); }});
    addShiftRoutes(*app.router(), registry, [&scope, &registry] { return shiftScreenHooks(scope, registry); });
    addSplitTicketRoutes(*app.router(), registry, [auth] { return auth->state().prefs.restaurant.id; });
    addSaleRoutes(*app.router(), registry, [&scope, &registry] { return saleScreenHooks(scope, registry); });
    addPaymentRoutes(*app.router(), registry, [&scope, &registry] { return paymentPageHooks(scope, registry); });
    addOpenTicketsRoutes(*app.router(), registry, [&scope, &registry] { return openTicketsHooks(scope, registry); });
}

} // namespace

std::unique_ptr<PosApp> buildRootView(ServiceRegistry& registry)
{
    // The router asks for the status before the controller exists only
    // while the root view is being built; until then the session is verifying.
    auto auth = std::make_shared<std::shared_ptr<AuthController>>();
    auto app = std::make_unique<PosApp>([auth]() {
        return *auth ? (*auth)->state().status : AuthenticationStatus::verifying;
    });
    // Nothing is drawn until the session check has ended.
    holdFirstFrame(app.get());
    auto* scope = new AppScope(registry, app.get());
    provideAppControllers(*scope);

    *auth = scope->read<AuthController>();
    app->router()->refreshOn(auth->get());

    followColourScheme(*app, *scope->read<ConfigurationController>());
    attachRoutes(*app, registry, *scope);
    // The first screen is built once the event loop runs, after the window
    // was asked to show: its frame is held until the session check ends
    // anyway, and the window maps without waiting for the screen's pictures
    // and fonts.
    QTimer::singleShot(0, app.get(), &PosApp::start);
    return app;
}

AppScope* appScopeOf(const PosApp& app)
{
    return app.findChild<AppScope*>(QString(), Qt::FindDirectChildrenOnly);
}

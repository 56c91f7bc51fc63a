/*
 * Assembles a signed-in root view: the constructor fills the registry with the modules, the
 * simulator and the store before it builds the view, and show() opens the sale route, which must
 * be registered by then.
 */
#include "support/root_view_rig.h"

#include "core/local_store/local_store.h"
#include "ui/messages/snack_bar_host.h"
#include "ui/router/app_routes.h"

RootViewRig::RootViewRig(Modules modules)
{
    modules(registry);
    f.sim.registerInto(registry);
    // Hands out the fixture's own store, so test and program see the same data.
    registry.registerLazySingleton<LocalStore>([store = f.store](ServiceRegistry&) { return store; });
    app = std::make_unique<PosApp>([] { return AuthenticationStatus::authenticated; });
    QObject::connect(app->snackBars(), &SnackBarHost::barShown, app.get(),
                     [this](const QString& message) { snacks << message; });
}

void RootViewRig::standInForSale()
{
    router().addRoute(AppRoutes::sale, [](const RouteRequest&) -> QWidget* {
        auto* sale = new QWidget;
        sale->setObjectName(QStringLiteral("saleStandIn"));
        return sale;
    });
}

void RootViewRig::show(QSize size)
{
    app->resize(size);
    app->show();
    router().go(AppRoutes::sale);
}

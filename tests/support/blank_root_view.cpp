/*
 * Gives the root view a session check that reports authenticated, and registers a blank page for
 * every route before going to one.
 */
#include "support/blank_root_view.h"

#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"

std::unique_ptr<PosApp> blankRootView(QSize size)
{
    auto app = std::make_unique<PosApp>([] { return AuthenticationStatus::authenticated; });
    for (const QString& route : AppRoutes::all())
        app->router()->addRoute(route, [](const RouteRequest&) -> QWidget* { return new QWidget; });
    app->resize(size);
    app->router()->go(AppRoutes::sale);
    return app;
}

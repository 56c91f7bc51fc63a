/*
 * Registers the factories behind the two session screens. Each factory builds a new page from a
 * controller taken out of the registry and the shared session controller. The registry is captured
 * by reference, so it must outlive the routes.
 */
#include "features/session/session_routes.h"

#include "core/registry/service_registry.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/sign_in/presentation/auth/auth_controller.h"
#include "features/session/sign_in/presentation/form/login_page.h"
#include "features/session/sign_in/presentation/form/sign_in_controller.h"
#include "features/session/terminal/presentation/app_prefs_page.h"
#include "features/session/terminal/presentation/terminal_setup_controller.h"

#include <QPointer>

void addSessionRoutes(AppRouter& router, ServiceRegistry& registry, AuthController* auth)
{
    // Guarded, so a factory that runs after the session controller is gone passes null instead of
    // a dangling address.
    const QPointer<AuthController> session(auth);
    router.addRoute(AppRoutes::login, [&registry, session](const RouteRequest&) -> QWidget* {
        return new LoginPage(registry.get<SignInController>(), session);
    });
    router.addRoute(AppRoutes::appPrefs, [&registry, session](
                                             const RouteRequest& request) -> QWidget* {
        const std::optional<SessionUser> user = request.argumentAs<SessionUser>();
        // Without a user no page is built and no controller is asked for.
        if (!user)
            throw RouteArgumentError("\"/app-prefs\" needs the signed-in user");
        return new AppPrefsPage(registry.get<TerminalSetupController>(), session, *user);
    });
}

#include "features/session/pin_and_sync_routes.h"

#include "core/registry/service_registry.h"
#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "features/session/support/domain/support_contacts.h"
#include "features/session/sync/presentation/get_data_page.h"
#include "features/session/pin/presentation/pin_code_page.h"
#include "features/session/pin/presentation/pin_controller.h"
#include "features/session/support/presentation/support_page.h"
#include "features/session/sync/presentation/sync_controller.h"
#include "platform/url/url_launcher.h"

namespace {

const QString kTypeKey = QStringLiteral("type");
const QString kRoleKey = QStringLiteral("role");

} // namespace

std::optional<PinRouteArgument> PinRouteArgument::parse(const QVariant& argument)
{
    PinRouteArgument parsed;
    if (!argument.isValid())
        return parsed;
    if (argument.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = argument.toMap();
    if (map.contains(kTypeKey)) {
        const auto type = enumByName<PinCodeScreenType>(map.value(kTypeKey).toString());
        if (!type)
            return std::nullopt;
        parsed.type = *type;
    }
    if (map.contains(kRoleKey)) {
        const auto role = enumByName<RolePermission>(map.value(kRoleKey).toString());
        if (!role)
            return std::nullopt;
        parsed.role = *role;
    }
    // A permission ask without its permission would grant nothing sensible.
    if (parsed.type == PinCodeScreenType::permission && !parsed.role)
        return std::nullopt;
    return parsed;
}

QVariantMap PinRouteArgument::toVariant() const
{
    QVariantMap map{{kTypeKey, enumName(type)}};
    if (role)
        map.insert(kRoleKey, enumName(*role));
    return map;
}

void addPinAndSyncRoutes(AppRouter& router, ServiceRegistry& registry, PinAndSyncRouteHooks hooks)
{
    router.addRoute(AppRoutes::getData, [&registry, hooks](const RouteRequest&) -> QWidget* {
        const AppPrefs prefs = hooks.prefs ? hooks.prefs() : AppPrefs{};
        return new GetDataPage(registry.get<SyncController>(), prefs.restaurant.id, prefs.tpv.id, hooks.signOut);
    });
    router.addRoute(AppRoutes::pinCode, [&registry, hooks](const RouteRequest& request) -> QWidget* {
        const std::optional<PinRouteArgument> argument = PinRouteArgument::parse(request.argument);
        if (!argument)
            return nullptr;
        return new PinCodePage(registry.get<PinController>(), argument->type, argument->role,
                               PinScreenHooks{hooks.setCurrentEmployee});
    });
    router.addRoute(AppRoutes::support, [&registry](const RouteRequest&) -> QWidget* {
        return new SupportPage(SupportInfo::shipped(), registry.get<UrlLauncher>());
    });
}

/*
 * Gates an action behind a permission: it runs synchronously if the employee has it, otherwise
 * from the result callback of a pushed PIN page.
 */
#include "ui/router/permission_ask.h"

#include "ui/router/app_router.h"
#include "ui/router/app_routes.h"
#include "ui/router/pin_route_argument.h"

#include <QWidget>

QVariantMap permissionPinArgument(RolePermission permission)
{
    return PinRouteArgument{PinCodeScreenType::permission, permission}.toVariant();
}

void askPermission(QWidget* from, const Employee& current, RolePermission permission, std::function<void()> action)
{
    if (current.allows(permission)) {
        action();
        return;
    }
    AppRouter* router = AppRouter::of(from);
    if (!router)
        return;
    router->push(AppRoutes::pinCode, permissionPinArgument(permission), from,
                 [action = std::move(action)](const QVariant& result) {
                     // An invalid QVariant converts to false, so a page closed without a result
                     // leaves the action unrun.
                     if (result.toBool())
                         action();
                 });
}

/*
 * Converts the PIN screen's request to and from a variant map, storing enum values by name under
 * two keys. Both directions share the keys, which keeps what toVariant() writes readable by
 * parse().
 */
#include "ui/router/pin_route_argument.h"

namespace {

const QString kTypeKey = QStringLiteral("type");
const QString kRoleKey = QStringLiteral("role");

} // namespace

std::optional<PinRouteArgument> PinRouteArgument::parse(const QVariant& argument)
{
    PinRouteArgument parsed;
    // No argument at all is valid and means the defaults: initial access without a role.
    if (!argument.isValid())
        return parsed;
    if (argument.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = argument.toMap();
    // A missing type keeps the default, but a present type with an unknown name refuses the whole
    // argument.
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

#pragma once

#include "model/enums/screen_enums.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the "/pincode" route argument asks for.
struct PinRouteArgument {
    PinCodeScreenType type = PinCodeScreenType::initialAccess;
    std::optional<RolePermission> role;

    // None for an argument the PIN screen cannot serve: not a map, an
    // unknown type or role name, or a permission ask without its role.
    static std::optional<PinRouteArgument> parse(const QVariant& argument);
    // The route argument that parse() reads back as this one.
    QVariantMap toVariant() const;
};

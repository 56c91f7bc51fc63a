/*
 * Turns server and shift JSON into employees, joins a role's permissions onto them, and answers
 * what they may do and where. Both readers leave the permission flags false and set only a roleId;
 * withRole then copies the flags from the matching role, so allows has nothing to grant before
 * that join. Shift records have their own, narrower reader and writer.
 */
#include "model/staff/employee.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

#include <algorithm>

bool Employee::allows(RolePermission permission) const
{
    return permissionFlag(*this, permission);
}

// One entry must be both allowed and for this restaurant. With entries (3, allowed) and (5, not
// allowed), 3 gives true while 5 and 9 give false; an empty list gives false.
bool Employee::worksIn(qint64 restaurantId) const
{
    return std::any_of(accesses.cbegin(), accesses.cend(), [restaurantId](const EmployeeAccess& access) {
        return access.allowed && access.restaurantId == restaurantId;
    });
}

Employee Employee::withRole(const QList<Role>& roles) const
{
    Employee copy = *this;
    const auto role = std::find_if(roles.cbegin(), roles.cend(), [this](const Role& r) { return r.id == roleId; });
    copy.rolName = role != roles.cend() ? std::optional<QString>(role->name) : std::nullopt;
    // Each flag is overwritten, so none survives from an earlier role. The end check has to come
    // first, because without a match there is no role to dereference.
    for (const RolePermission permission : enumValues<RolePermission>())
        permissionFlag(copy, permission) = role != roles.cend() && role->allows(permission);
    return copy;
}

Employee Employee::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Employee e;
    e.id = r.requiredId(QStringLiteral("id"));
    e.name = r.requiredText(QStringLiteral("name"));
    e.email = r.textOr(QStringLiteral("email"));
    e.phone = r.textOr(QStringLiteral("phoneNumber"));
    e.roleId = r.requiredInt(QStringLiteral("roleId"));
    e.pin = r.requiredText(QStringLiteral("pin"));
    e.accesses = r.requiredList(QStringLiteral("accesses"), &EmployeeAccess::fromJson);
    return e;
}

// Here pin and roleId may be missing, unlike in fromJson, and the phone comes from "phone", the
// key toShiftJson writes, instead of "phoneNumber".
Employee Employee::fromShiftJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Employee e;
    e.id = r.requiredId(QStringLiteral("id"));
    e.name = r.requiredText(QStringLiteral("name"));
    e.email = r.textOr(QStringLiteral("email"));
    e.phone = r.textOr(QStringLiteral("phone"));
    e.pin = r.textOr(QStringLiteral("pin"));
    e.roleId = r.intOr(QStringLiteral("roleId"), 0);
    return e;
}

QJsonObject Employee::toJson() const
{
    return fieldsToJson(*this);
}

QJsonObject Employee::toShiftJson() const
{
    QJsonObject out = toJson();
    out.remove(QStringLiteral("accesses"));
    out.remove(QStringLiteral("rolName"));
    // The permission flags carry the names of their permissions.
    for (const RolePermission permission : enumValues<RolePermission>())
        out.remove(enumName(permission));
    return out;
}

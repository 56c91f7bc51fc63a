/*
 * Reads roles from the server and answers permission checks through the flag that permissionFlag
 * picks. Reading uses the server's key table, while writing goes through Role::fields, so toJson
 * output does not fit fromJson.
 */
#include "model/staff/role.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

namespace {

// The server's key of each flag, in permission order.
constexpr const char* kServerFlagKeys[] = {
    "accept_payments",
    "manage_open_tickets",
    "delete_open_ticket_items",
    "open_drawer_without_making_a_sale",
    "view_all_receipts",
    "reprint_receipts",
    "view_cash_closing",
    "split_merge_tickets_items",
    "modify_settings",
};

} // namespace

bool Role::allows(RolePermission permission) const
{
    return permissionFlag(*this, permission);
}

Role Role::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Role role;
    role.id = r.requiredId(QStringLiteral("id"));
    role.userId = r.intOr(QStringLiteral("userId"), 0);
    role.name = r.requiredText(QStringLiteral("name"));
    for (const RolePermission permission : enumValues<RolePermission>()) {
        // The permission's position picks the key: position 3 reads
        // "open_drawer_without_making_a_sale". A new permission therefore needs its key at the
        // same position in the table, and its own case in permissionFlag.
        const auto key = QString::fromLatin1(kServerFlagKeys[enumPosition(permission)]);
        permissionFlag(role, permission) = r.requiredBool(key);
    }
    return role;
}

QJsonObject Role::toJson() const
{
    return fieldsToJson(*this);
}

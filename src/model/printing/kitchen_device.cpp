/*
 * Decodes a kitchen device through JsonReader's required and optional reads, and encodes it by
 * handing the whole object to fieldsToJson.
 */
#include "model/printing/kitchen_device.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

KitchenDevice KitchenDevice::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    KitchenDevice d;
    d.id = r.requiredId(QStringLiteral("id"));
    d.name = r.requiredText(QStringLiteral("name"));
    d.idDevice = r.requiredText(QStringLiteral("idDevice"));
    d.tpvId = r.requiredInt(QStringLiteral("tpvId"));
    // Read with a fallback, unlike the keys above; PrintingGroup::fromJson decodes the groups.
    d.printingGroups = r.listOr(QStringLiteral("printingGroups"), &PrintingGroup::fromJson);
    return d;
}

QJsonObject KitchenDevice::toJson() const
{
    return fieldsToJson(*this);
}

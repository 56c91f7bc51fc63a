#include "model/printing/kitchen_device.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

KitchenDevice KitchenDevice::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    KitchenDevice d;
    d.id = r.requiredInt(QStringLiteral("id"));
    d.name = r.requiredText(QStringLiteral("name"));
    d.idDevice = r.requiredText(QStringLiteral("idDevice"));
    d.tpvId = r.requiredInt(QStringLiteral("tpvId"));
    const QString groups = QStringLiteral("printingGroups");
    d.printingGroups = r.readList(groups, r.arrayOr(groups), &PrintingGroup::fromJson);
    return d;
}

QJsonObject KitchenDevice::toJson() const
{
    return fieldsToJson(*this);
}

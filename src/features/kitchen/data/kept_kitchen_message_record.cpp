#include "features/kitchen/data/kept_kitchen_message_record.h"

#include "model/box/box_adapters.h"
#include "model/records/entity_record_adapter.h"

void registerKitchenMessageRecord(BoxAdapters& adapters)
{
    if (adapters.isRegistered(KeptKitchenMessageModel::typeId))
        return;
    const char* names[] = {"deviceId", "deviceName", "deviceAddress", "ticketId", "ticketName", "cancellation",
        "orderedAt", "lastAttemptAt", "error", "message", "delivering", "failedBefore"};
    QList<RecordField> fields;
    int index = 0;
    for (const char* name : names)
        fields.append({index++, name, nullptr, RecordField::Rule::Plain});
    adapters.registerAdapter(std::make_shared<EntityRecordAdapter<KeptKitchenMessageModel>>(
        RecordSchema{QStringLiteral("KeptKitchenMessageModel"), std::move(fields)}));
}

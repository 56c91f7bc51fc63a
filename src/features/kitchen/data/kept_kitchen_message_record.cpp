/*
 * Describes the kitchen message's record to the box adapters, numbering its fields from 0 in list
 * order.
 */
#include "features/kitchen/data/kept_kitchen_message_record.h"

#include "model/records/record_builders.h"

void registerKitchenMessageRecord(BoxAdapters& adapters)
{
    // The position is the stored index, deviceId 0 to failedBefore 11: append new names, never
    // reorder or remove.
    const char* names[] = {"deviceId", "deviceName", "deviceAddress", "ticketId", "ticketName", "cancellation",
        "orderedAt", "lastAttemptAt", "error", "message", "delivering", "failedBefore"};
    QList<RecordField> fields;
    int index = 0;
    for (const char* name : names)
        fields.append({index++, name, nullptr, RecordField::Rule::Plain});
    record_builders::registerMissing(adapters,
        {record_builders::record<KeptKitchenMessageModel>("KeptKitchenMessageModel", std::move(fields))});
}

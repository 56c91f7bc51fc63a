#pragma once

#include "features/kitchen/domain/kept_kitchen_message.h"
#include "model/records/stored_record.h"

class BoxAdapters;

// The typed record of a kitchen message the local store keeps until its
// screen has it. Its type id and field indexes are the file format: never
// renumber them (ids 42 to 50 are the print jobs').
using KeptKitchenMessageModel = StoredRecord<KeptKitchenMessage, 51>;

// Registers it once; before the box is first opened, like the typed records.
void registerKitchenMessageRecord(BoxAdapters& adapters);

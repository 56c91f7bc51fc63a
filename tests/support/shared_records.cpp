#include "support/shared_records.h"

#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"

void ensureSharedRecordsRegistered()
{
    // Whoever came first (start-up or another fixture) may have done it.
    if (!BoxAdapters::shared().isRegistered(SessionUserModel::typeId))
        registerTypedRecords(BoxAdapters::shared());
}

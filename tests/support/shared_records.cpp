#include "support/shared_records.h"

#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"

void ensureSharedRecordsRegistered()
{
    static const bool registered = [] {
        registerTypedRecords(BoxAdapters::shared());
        return true;
    }();
    (void)registered;
}

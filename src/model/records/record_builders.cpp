#include "model/records/record_builders.h"

#include "model/box/box_adapters.h"

namespace record_builders {

void registerMissing(BoxAdapters& table, const QList<Record>& records)
{
    for (const Record& adapter : records) {
        const BoxAdapter* holder = table.forTypeId(adapter->typeId());
        // The same record again is left as it is; another record type's id
        // is refused by the table.
        if (holder && *holder == *adapter && holder->typeName() == adapter->typeName())
            continue;
        table.registerAdapter(adapter);
    }
}

} // namespace record_builders

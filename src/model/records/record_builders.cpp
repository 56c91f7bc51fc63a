#include "model/records/record_builders.h"

#include "model/box/box_adapters.h"

namespace record_builders {

void registerMissing(BoxAdapters& table, const QList<Record>& records)
{
    for (const Record& adapter : records) {
        if (!table.isRegistered(adapter->typeId()))
            table.registerAdapter(adapter);
    }
}

} // namespace record_builders

/*
 * Fills the table on the first call; later calls return the same object, changes included.
 */
#include "typed_record_table.h"

#include "model/box/box_adapters.h"
#include "model/records/typed_records.h"

BoxAdapters& typedRecordTable()
{
    static BoxAdapters table = [] {
        BoxAdapters t;
        registerTypedRecords(t);
        return t;
    }();
    return table;
}

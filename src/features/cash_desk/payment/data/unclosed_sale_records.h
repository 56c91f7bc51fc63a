#pragma once

#include "model/cash/unclosed_sale.h"
#include "model/records/stored_record.h"

class BoxAdapters;

// The typed records of the paid sales kept until the back office closes
// them. Their type ids and field indexes are the file format: never
// renumber them. A kept sale's line is a record of its own, distinct from
// the print jobs' line record.
using UnclosedSaleLineModel = StoredRecord<OrderItem, 60>;
using UnclosedSaleModel = StoredRecord<UnclosedSale, 61>;

// Registers the records above once; before the box is first opened, like
// the typed records (which they nest).
void registerUnclosedSaleRecords(BoxAdapters& adapters);

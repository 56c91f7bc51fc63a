#pragma once

#include "features/printing/domain/kept_print_job.h"
#include "model/records/stored_record.h"
#include "model/tickets/bill_info.h"
#include "model/tickets/order_item.h"

class BoxAdapters;

// The typed records of the print jobs the local store keeps until they are
// printed or dismissed. Their type ids and field indexes are the file
// format: never renumber them. PrintDataType (44) and TicketType (45) are
// the enumerations themselves; the kitchen messages' record is 51.
using OrderItemModel = StoredRecord<OrderItem, 42>;
using BillInfoModel = StoredRecord<BillInfo, 43>;
using KitchenOrderPrintDataModel = StoredRecord<KitchenOrderPrintData, 46>;
using TicketPrintDataModel = StoredRecord<TicketPrintData, 47>;
using ShiftReportPrintDataModel = StoredRecord<ShiftReportPrintData, 48>;
using CashFlowPrintDataModel = StoredRecord<CashFlowPrintData, 49>;
using KeptPrintJobModel = StoredRecord<KeptPrintJob, 50>;

// Registers the records above (with the typed records they nest) once;
// before the box is first opened, like the typed records.
void registerPrintJobRecords(BoxAdapters& adapters);

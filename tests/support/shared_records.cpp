#include "support/shared_records.h"

#include "model/box/box_adapters.h"
#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/printing/data/print_job_records.h"
#include "model/records/typed_records.h"

void ensureSharedRecordsRegistered()
{
    // Whoever came first (start-up or another fixture) may have done it.
    if (!BoxAdapters::shared().isRegistered(SessionUserModel::typeId))
        registerTypedRecords(BoxAdapters::shared());
    // Each registers only what is not there yet.
    registerPrintJobRecords(BoxAdapters::shared());
    registerKitchenMessageRecord(BoxAdapters::shared());
    registerUnclosedSaleRecords(BoxAdapters::shared());
}

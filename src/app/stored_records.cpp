/*
 * Runs the four record registrations in turn and turns a BoxError into the text it returns. The
 * first one thrown skips the registrations after it, and an exception of another type passes on to
 * the caller.
 */
#include "app/stored_records.h"

#include "features/cash_desk/payment/data/unclosed_sale_records.h"
#include "features/kitchen/data/kept_kitchen_message_record.h"
#include "features/printing/data/print_job_records.h"
#include "model/box/box_error.h"
#include "model/records/typed_records.h"

QString registerStoredRecords(BoxAdapters& adapters)
{
    try {
        registerTypedRecords(adapters);
        registerPrintJobRecords(adapters);
        registerKitchenMessageRecord(adapters);
        registerUnclosedSaleRecords(adapters);
    } catch (const BoxError& error) {
        return QStringLiteral("Los tipos de datos del almacén local no se pudieron registrar: %1").arg(error.message());
    }
    return {};
}

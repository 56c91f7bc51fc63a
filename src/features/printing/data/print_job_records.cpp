/*
 * Defines the stored layout of print jobs as numbered fields and registers those layouts with the
 * box table. The four kinds of job share their first four fields through withCommon and add their
 * own after them. A kept job has one slot for each kind, followed by its sending state, its error
 * and whether it may have printed.
 */
#include "features/printing/data/print_job_records.h"

#include "model/records/record_builders.h"
#include "model/records/enum_record_adapter.h"
#include "model/records/typed_records.h"

namespace {

using AdapterPtr = record_builders::Record;
using record_builders::field;
using record_builders::nested;
using record_builders::record;

// The fields every job carries, at the same indexes in each kind.
QList<RecordField> withCommon(QList<RecordField> fields)
{
    // Prepending runs from 3 down to 0, so the finished list reads 0, 1, 2, 3 and then the kind's
    // own fields. Those must start at 4, as ticketId does, or two fields would claim one index.
    fields.prepend(field(3, "tpvName"));
    fields.prepend(field(2, "employeeName"));
    fields.prepend(field(1, "printType"));
    fields.prepend(nested<PrinterModel>(0, "printer"));
    return fields;
}

// Builds adapters for the print jobs' own types only; PrinterModel, CustomerModel, PaymentModel,
// RestaurantModel, ShiftModel and ShiftCashFlowModel are nested here but not built. A field added
// later takes the next free index and, like mayHavePrinted at 6, should say what older records
// without it read as.
QList<AdapterPtr> adapters()
{
    return {
        record<OrderItemModel>("OrderItemModel",
            record_builders::orderLineFields()),
        record<BillInfoModel>("BillInfoModel",
            {field(0, "name"), field(1, "comment"), field(2, "deliveryMethod"), nested<OrderItemModel>(3, "items"),
                nested<CustomerModel>(4, "customer")}),
        std::make_shared<EnumRecordAdapter<PrintDataType>>(44),
        std::make_shared<EnumRecordAdapter<TicketType>>(45),
        record<KitchenOrderPrintDataModel>("KitchenOrderPrintDataModel",
            withCommon({field(4, "ticketId"), field(5, "ticketName"), field(6, "deliveryMethod"),
                field(7, "orderNumber"), nested<OrderItemModel>(8, "orderItems")})),
        record<TicketPrintDataModel>("TicketPrintDataModel",
            withCommon({field(4, "ticketId"), field(5, "folio"), field(6, "tpvId"), nested<BillInfoModel>(7, "billInfo"),
                nested<PaymentModel>(8, "subBills"), field(9, "ticketType"), field(10, "closedAt")})),
        record<ShiftReportPrintDataModel>("ShiftReportPrintDataModel",
            withCommon({nested<RestaurantModel>(4, "restaurant"), nested<ShiftModel>(5, "shift"),
                field(6, "deposits"), field(7, "outflows"), field(8, "isClosed")})),
        // A slip's cash flow may have no creation time yet: the shift's
        // record of a cash flow allows that.
        record<CashFlowPrintDataModel>("CashFlowPrintDataModel",
            withCommon({nested<ShiftCashFlowModel>(4, "cashFlow")})),
        record<KeptPrintJobModel>("KeptPrintJobModel",
            {nested<KitchenOrderPrintDataModel>(0, "kitchenOrder"), nested<TicketPrintDataModel>(1, "ticket"),
                nested<ShiftReportPrintDataModel>(2, "shiftReport"), nested<CashFlowPrintDataModel>(3, "cashFlow"),
                field(4, "inFlight"), field(5, "error"),
                // Records of before it was kept read as false.
                {6, "mayHavePrinted", nullptr, RecordField::Rule::NullGivesDefault}}),
    };
}

} // namespace

void registerPrintJobRecords(BoxAdapters& table)
{
    record_builders::registerMissing(table, adapters());
}

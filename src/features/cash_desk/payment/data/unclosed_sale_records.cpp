/*
 * Describes how a kept sale and its lines are laid out in the local store and registers both
 * layouts. The sale's record nests the line record twice, for its items and its pending lines,
 * next to the customer and payment records.
 */
#include "features/cash_desk/payment/data/unclosed_sale_records.h"

#include "model/records/record_builders.h"
#include "model/records/typed_records.h"

namespace {

using AdapterPtr = record_builders::Record;
using record_builders::field;
using record_builders::nested;
using record_builders::record;

} // namespace

void registerUnclosedSaleRecords(BoxAdapters& adapters)
{
    // Each number is the place of that field in stored data, so a new field takes the next free
    // index, 21, and needs a rule for sales stored without it, as openBefore has: an absent value
    // then reads as the default instead of making old sales unreadable.
    const QList<AdapterPtr> records{
        record<UnclosedSaleLineModel>("UnclosedSaleLineModel",
            record_builders::orderLineFields()),
        // A payment's e-mail is never stored.
        record<UnclosedSaleModel>("UnclosedSaleModel",
            {field(0, "key"), field(1, "ticketId"), field(2, "ticketCreated"), field(3, "createUnknown"),
                field(4, "closeUnknown"), field(5, "employeeId"), field(6, "restaurantId"), field(7, "tpvId"),
                field(8, "name"), field(9, "comment"), field(10, "deliveryMethod"),
                nested<CustomerModel>(11, "customer"), nested<UnclosedSaleLineModel>(12, "items"),
                nested<UnclosedSaleLineModel>(13, "pendingLines"), nested<PaymentModel>(14, "payments"),
                field(15, "total"), field(16, "change"), field(17, "keptAt"), field(18, "lastError"),
                field(19, "orderNumber"),
                // Absent from sales kept before it was.
                RecordField{20, "openBefore", nullptr, RecordField::Rule::NullGivesDefault}}),
    };
    record_builders::registerMissing(adapters, records);
}

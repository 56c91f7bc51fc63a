#include "features/cash_desk/payment/data/unclosed_sale_records.h"

#include "model/box/box_adapters.h"
#include "model/records/entity_record_adapter.h"
#include "model/records/typed_records.h"

namespace {

using AdapterPtr = std::shared_ptr<const BoxAdapter>;

RecordField field(int index, const char* name) { return {index, name, nullptr, RecordField::Rule::Plain}; }

template <class R>
RecordField nested(int index, const char* name)
{
    return {index, name, nestedAs<R>(), RecordField::Rule::Plain};
}

template <class R>
AdapterPtr record(const char* name, QList<RecordField> fields)
{
    return std::make_shared<EntityRecordAdapter<R>>(RecordSchema{QString::fromLatin1(name), std::move(fields)});
}

} // namespace

void registerUnclosedSaleRecords(BoxAdapters& adapters)
{
    const QList<AdapterPtr> records{
        record<UnclosedSaleLineModel>("UnclosedSaleLineModel",
            {field(0, "id"), field(1, "articleId"), field(2, "name"), field(3, "color"), field(4, "price"),
                field(5, "basePrice"), field(6, "cost"), field(7, "quantity"), field(8, "hasVariant"),
                nested<VariantModel>(9, "variantSelected"), nested<CategoryRefModel>(10, "category"),
                nested<VariantModel>(11, "variants"), nested<ModifierModel>(12, "articleModifiers"),
                nested<ModifierModel>(13, "modifiersSelected"), field(14, "isReadOnly"), field(15, "saleFor"),
                field(16, "weight"), field(17, "hasVariablePrice"), field(18, "comments"), field(19, "isCanceled"),
                field(20, "quantityToDispatch")}),
        // A payment's e-mail is never stored.
        record<UnclosedSaleModel>("UnclosedSaleModel",
            {field(0, "key"), field(1, "ticketId"), field(2, "ticketCreated"), field(3, "createUnknown"),
                field(4, "closeUnknown"), field(5, "employeeId"), field(6, "restaurantId"), field(7, "tpvId"),
                field(8, "name"), field(9, "comment"), field(10, "deliveryMethod"),
                nested<CustomerModel>(11, "customer"), nested<UnclosedSaleLineModel>(12, "items"),
                nested<UnclosedSaleLineModel>(13, "pendingLines"), nested<PaymentModel>(14, "payments"),
                field(15, "total"), field(16, "change"), field(17, "keptAt"), field(18, "lastError")}),
    };
    for (const AdapterPtr& adapter : records) {
        if (!adapters.isRegistered(adapter->typeId()))
            adapters.registerAdapter(adapter);
    }
}

#pragma once

#include "model/records/entity_record_adapter.h"
#include "model/records/record_field.h"
#include "model/records/typed_records.h"

#include <memory>

class BoxAdapters;

// Short forms for the record tables of the features' own stored types.
namespace record_builders {

using Record = std::shared_ptr<const BoxAdapter>;

inline RecordField field(int index, const char* name) { return {index, name, nullptr, RecordField::Rule::Plain}; }

template <class R>
RecordField nested(int index, const char* name)
{
    return {index, name, nestedAs<R>(), RecordField::Rule::Plain};
}

template <class R>
Record record(const char* name, QList<RecordField> fields)
{
    return std::make_shared<EntityRecordAdapter<R>>(RecordSchema{QString::fromLatin1(name), std::move(fields)});
}

// An order line's fields, the same wherever a line is kept.
inline QList<RecordField> orderLineFields()
{
    return {field(0, "id"), field(1, "articleId"), field(2, "name"), field(3, "color"), field(4, "price"),
            field(5, "basePrice"), field(6, "cost"), field(7, "quantity"), field(8, "hasVariant"),
            nested<VariantModel>(9, "variantSelected"), nested<CategoryRefModel>(10, "category"),
            nested<VariantModel>(11, "variants"), nested<ModifierModel>(12, "articleModifiers"),
            nested<ModifierModel>(13, "modifiersSelected"), field(14, "isReadOnly"), field(15, "saleFor"),
            field(16, "weight"), field(17, "hasVariablePrice"), field(18, "comments"), field(19, "isCanceled"),
            field(20, "quantityToDispatch")};
}

// Registers each of the records whose type id the table does not hold yet:
// start-up and tests may register a feature's records more than once. A
// type id the table holds for another record type throws a BoxError that
// names the id and both record types.
void registerMissing(BoxAdapters& table, const QList<Record>& records);

} // namespace record_builders

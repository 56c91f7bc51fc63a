#pragma once

#include "model/box/box_value.h"

#include <QList>
#include <QString>

#include <memory>
#include <typeindex>

// The record type that an entity-valued field (or each element of a list
// field) is stored as.
class NestedRecordBase {
public:
    virtual ~NestedRecordBase() = default;
    virtual std::type_index recordType() const = 0;
};

template <class Entity>
class NestedRecord : public NestedRecordBase {
public:
    virtual BoxValue wrap(const Entity& entity) const = 0;
    // nullptr when the value is not exactly this record type.
    virtual const Entity* unwrap(const BoxValue& value) const = 0;
};

template <class R>
class NestedRecordOf final : public NestedRecord<typename R::Entity> {
public:
    BoxValue wrap(const typename R::Entity& entity) const override { return BoxValue::of(R{entity}); }
    const typename R::Entity* unwrap(const BoxValue& value) const override
    {
        const R* record = value.as<R>();
        return record ? &record->entity : nullptr;
    }
    std::type_index recordType() const override { return typeid(R); }
};

template <class R>
std::shared_ptr<const NestedRecordBase> nestedAs()
{
    static const auto nested = std::make_shared<const NestedRecordOf<R>>();
    return nested;
}

// One stored field of a record: its index, the entity field it holds (by
// the entity's field name) and how it is stored.
struct RecordField {
    enum class Rule {
        Plain, // optional members may be null, others must hold a value
        Required, // an optional member that the record insists on
        NullGivesDefault, // a missing or null value reads as the entity's blank value
        WrittenBlank, // always written as the blank value (never stored)
    };

    int index = 0;
    const char* name = "";
    std::shared_ptr<const NestedRecordBase> nested;
    Rule rule = Rule::Plain;
};

// A record type's name and its stored fields.
struct RecordSchema {
    QString name;
    QList<RecordField> fields;
};

#pragma once

#include "model/box/box_value.h"

#include <QList>

#include <optional>

// The stored form of an entity: a typed record of the local box with its
// own type id. An entity kept under two type ids (a category inside an
// article and in the category list, for instance) has two distinct record
// types, and a record never equals its entity.
template <class E, int Id>
struct StoredRecord {
    using Entity = E;
    static constexpr int typeId = Id;

    Entity entity;

    bool operator==(const StoredRecord&) const = default;
};

// A box value holding one entity as record R.
template <class R>
BoxValue storedValue(const typename R::Entity& entity)
{
    return BoxValue::of(R{entity});
}

// A box value holding a list of entities, each as record R.
template <class R>
BoxValue storedList(const QList<typename R::Entity>& entities)
{
    BoxValue::List values;
    values.reserve(entities.size());
    for (const auto& entity : entities)
        values.append(storedValue<R>(entity));
    return BoxValue::list(std::move(values));
}

// The entity of a value that holds record R; nothing otherwise.
template <class R>
std::optional<typename R::Entity> storedEntity(const BoxValue& value)
{
    if (const R* record = value.as<R>())
        return record->entity;
    return std::nullopt;
}

// The entities of a value that is a list of R records; nothing otherwise.
template <class R>
std::optional<QList<typename R::Entity>> storedEntities(const BoxValue& value)
{
    if (value.kind() != BoxValue::Kind::List)
        return std::nullopt;
    QList<typename R::Entity> out;
    out.reserve(value.toList().size());
    for (const BoxValue& element : value.toList()) {
        const R* record = element.as<R>();
        if (!record)
            return std::nullopt;
        out.append(record->entity);
    }
    return out;
}

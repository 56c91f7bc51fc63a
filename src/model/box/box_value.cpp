/*
 * Reads lists and maps by reference, falling back to a shared empty one for a value of another
 * kind, and compares values by kind, then content.
 */
#include "model/box/box_value.h"

#include "model/fields/time_equality.h"

namespace {
const BoxValue::List kEmptyList;
const BoxValue::Map kEmptyMap;
} // namespace

const BoxValue::List& BoxValue::toList() const
{
    const auto* v = std::get_if<10>(&m_data);
    return v ? **v : kEmptyList;
}

const BoxValue::Map& BoxValue::toMap() const
{
    const auto* v = std::get_if<11>(&m_data);
    return v ? **v : kEmptyMap;
}

bool BoxValue::operator==(const BoxValue& other) const
{
    if (m_data.index() != other.m_data.index())
        return false;
    switch (kind()) {
    // The variant holds these two through pointers, and comparing those would tell apart equal
    // lists built separately.
    case Kind::List:
        return toList() == other.toList();
    case Kind::Map:
        return toMap() == other.toMap();
    case Kind::DateTime:
        // Same instant and same UTC flag: that is what the box keeps.
        return sameTime(toDateTime(), other.toDateTime());
    default:
        return m_data == other.m_data;
    }
}

/*
 * Reads booleans, text and exact integers from a simdjson element. Each method checks the held
 * type first, because value_unsafe() makes no check itself; a mismatch gives false or empty text.
 */
#include "model/json/simd_json_value.h"

#include <cmath>

using simdjson::dom::element_type;

bool SimdJsonValue::toBool() const
{
    return isBool() && m_element.get_bool().value_unsafe();
}

QString SimdJsonValue::toString() const
{
    if (!isString())
        return {};
    const std::string_view text = m_element.get_string().value_unsafe();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Borrows the document's bytes, where toString() makes its own copy.
std::string_view SimdJsonValue::toUtf8() const
{
    return isString() ? m_element.get_string().value_unsafe() : std::string_view();
}

bool SimdJsonValue::equalsInteger(qint64 expected) const
{
    if (!m_present)
        return false;
    switch (m_element.type()) {
    case element_type::INT64:
        return m_element.get_int64().value_unsafe() == expected;
    case element_type::DOUBLE: {
        // Only a double that is exactly the integer; the bounds are 2^63.
        const double value = m_element.get_double().value_unsafe();
        // The range test precedes the cast, which is undefined outside qint64; NaN fails it too.
        // 3.0 equals 3, while 3.5 fails at trunc.
        return value >= -9223372036854775808.0 && value < 9223372036854775808.0 && std::trunc(value) == value
            && qint64(value) == expected;
    }
    default:
        // Beyond qint64 (UINT64) no integer is equal.
        return false;
    }
}

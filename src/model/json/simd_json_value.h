#pragma once

#include <QString>

#include <simdjson.h>

#include <string_view>

// One value of a document parsed into simdjson's DOM, read the way
// QJsonValue reads the same JSON: every number is a double (an integral
// -0.0 reads as 0, as QJsonDocument keeps it), a key absent from its object
// is undefined, and asking for another type gives the empty value of that
// type. Valid while its document lives.
class SimdJsonValue {
public:
    SimdJsonValue() = default;
    explicit SimdJsonValue(simdjson::dom::element element) : m_element(element), m_present(true) {}

    bool isUndefined() const { return !m_present; }
    bool isNull() const { return is(simdjson::dom::element_type::NULL_VALUE); }
    bool isBool() const { return is(simdjson::dom::element_type::BOOL); }
    bool isDouble() const;
    bool isString() const { return is(simdjson::dom::element_type::STRING); }
    bool isObject() const { return is(simdjson::dom::element_type::OBJECT); }
    bool isArray() const { return is(simdjson::dom::element_type::ARRAY); }

    bool toBool() const;
    double toDouble() const;
    QString toString() const;
    // The text as the document holds it, UTF-8; empty for another type.
    std::string_view toUtf8() const;

    // Equal as QJsonValue compares a number with QJsonValue(expected):
    // exactly, by value.
    bool equalsInteger(qint64 expected) const;

private:
    bool is(simdjson::dom::element_type type) const { return m_present && m_element.type() == type; }

    simdjson::dom::element m_element;
    bool m_present = false;
};

// Inline: a catalogue reads millions of numbers.
inline bool SimdJsonValue::isDouble() const
{
    if (!m_present)
        return false;
    const simdjson::dom::element_type type = m_element.type();
    return type == simdjson::dom::element_type::INT64 || type == simdjson::dom::element_type::UINT64
        || type == simdjson::dom::element_type::DOUBLE;
}

inline double SimdJsonValue::toDouble() const
{
    if (!m_present)
        return 0;
    switch (m_element.type()) {
    case simdjson::dom::element_type::INT64:
        return double(m_element.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return double(m_element.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE: {
        const double value = m_element.get_double().value_unsafe();
        return value == 0 ? 0.0 : value;
    }
    default:
        return 0;
    }
}


#pragma once

#include <QString>

#include <simdjson.h>

#include <string_view>

class SimdJsonArray;
class SimdJsonObject;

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
    // The same QString as toString(), shared with the equal texts read
    // before it while the thread's SharedTexts is installed.
    QString toSharedString() const;
    SimdJsonObject toObject() const;
    SimdJsonArray toArray() const;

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

// The elements of an array of the document, read in place: no list is
// built for them. Empty for a value that is not an array.
class SimdJsonArray {
    using Iterator = simdjson::dom::array::iterator;

public:
    class const_iterator {
    public:
        explicit const_iterator(Iterator at) : m_at(at) {}
        SimdJsonValue operator*() const { return SimdJsonValue(*m_at); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        Iterator m_at;
    };

    SimdJsonArray() = default;
    explicit SimdJsonArray(simdjson::dom::array array) : m_array(array), m_present(true) {}

    // Exact up to 2^24 - 1 elements, that count beyond (simdjson's).
    qsizetype size() const { return m_present ? qsizetype(m_array.size()) : 0; }
    const_iterator begin() const { return const_iterator(m_present ? m_array.begin() : Iterator()); }
    const_iterator end() const { return const_iterator(m_present ? m_array.end() : Iterator()); }

private:
    simdjson::dom::array m_array;
    bool m_present = false;
};

inline bool sameNumber(const SimdJsonValue& value, qint64 expected)
{
    return value.equalsInteger(expected);
}

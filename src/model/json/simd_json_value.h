#pragma once

#include <QList>
#include <QString>

#include <simdjson.h>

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
    SimdJsonObject toObject() const;
    QList<SimdJsonValue> toArray() const;

    // Equal as QJsonValue compares a number with QJsonValue(expected):
    // exactly, by value.
    bool equalsInteger(qint64 expected) const;

private:
    bool is(simdjson::dom::element_type type) const { return m_present && m_element.type() == type; }

    simdjson::dom::element m_element;
    bool m_present = false;
};

inline bool sameNumber(const SimdJsonValue& value, qint64 expected)
{
    return value.equalsInteger(expected);
}

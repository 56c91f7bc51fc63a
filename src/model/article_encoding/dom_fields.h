#pragma once

#include "model/catalog/article_fields.h"
#include "model/json/decimal_parsing.h"
#include "model/json/simd_json_value.h"

#include <simdjson.h>

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

// The rules of ArticleFields over simdjson's DOM, for a reader that
// declines what the reader over QJsonObject refuses: each gives false where
// that reader throws, and the value it reads otherwise. Numbers are read by
// the same conversions (SimdJsonValue, parseDecimal).
namespace DomFields {

using simdjson::dom::element_type;

// The reading rules' bound for integers: what a double holds exactly.
inline constexpr double kMaxExactInteger = 9007199254740992.0;

// The value of one key of an object; of a key given twice, the last.
struct Slot {
    simdjson::dom::element value;
    bool present = false;

    // Absent or null: what takes a key's default.
    bool nullish() const { return !present || value.type() == element_type::NULL_VALUE; }
    bool is(element_type type) const { return present && value.type() == type; }
    SimdJsonValue json() const { return present ? SimdJsonValue(value) : SimdJsonValue(); }
};

// Short keys, compared in place a word at a time, every load within both.
inline bool sameKey(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    const auto same = [x, y]<class Word>(std::size_t at, Word) {
        Word u, v;
        std::memcpy(&u, x + at, sizeof u);
        std::memcpy(&v, y + at, sizeof v);
        return u == v;
    };
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8) {
            if (!same(at, quint64()))
                return false;
        }
        return same(n - 8, quint64());
    }
    if (n >= 4)
        return same(0, quint32()) && same(n - 4, quint32());
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

// The keys an object is read by, in the order a table of ArticleFields
// reads them and then any others, each found in one pass over the
// object's fields. The objects of a list usually give their keys in one
// order, by name, so each field is first compared with the key after the
// one found last, in that order.
class Keys {
public:
    static constexpr std::size_t kMax = 24;
    using Slots = std::array<Slot, kMax>;

    // The keys `table` reads, given a reader that collects them, then `more`.
    template <class Table>
    static Keys of(Table table, std::initializer_list<const char*> more = {})
    {
        Keys keys;
        table([&keys](ArticleFields::Field field, auto&) { keys.add(field.key); });
        for (const char* key : more)
            keys.add(key);
        std::sort(keys.m_byName.begin(), keys.m_byName.end(),
            [&keys](std::size_t a, std::size_t b) { return keys.m_names[a] < keys.m_names[b]; });
        return keys;
    }

    std::size_t size() const { return std::size_t(m_names.size()); }
    // The place of a key among them.
    std::size_t at(std::string_view name) const
    {
        return std::size_t(std::find(m_names.begin(), m_names.end(), name) - m_names.begin());
    }

    void pick(simdjson::dom::object object, Slots& slots) const
    {
        const std::size_t n = size();
        std::fill_n(slots.begin(), n, Slot{});
        std::size_t next = 0;
        // The iterator's own key and value, not a pair: a pair is built on
        // the stack and read back whole, which stalls each field.
        for (auto field = object.begin(), end = object.end(); field != end; ++field) {
            const std::string_view key = field.key();
            for (std::size_t tried = 0, i = next; tried < n; ++tried, i = i + 1 == n ? 0 : i + 1) {
                const std::size_t place = m_byName[i];
                if (sameKey(key, m_names[place])) {
                    slots[place].value = field.value();
                    slots[place].present = true;
                    next = i + 1 == n ? 0 : i + 1;
                    break;
                }
            }
        }
    }

private:
    void add(const char* key)
    {
        m_byName.append(std::size_t(m_names.size()));
        m_names.append(std::string_view(key));
    }

    QVarLengthArray<std::string_view, kMax> m_names;
    QVarLengthArray<std::size_t, kMax> m_byName;
};

inline bool requiredText(const Slot& slot, std::string_view& out)
{
    if (!slot.is(element_type::STRING))
        return false;
    out = slot.value.get_string().value_unsafe();
    return true;
}

inline bool textOr(const Slot& slot, std::string_view fallback, std::string_view& out)
{
    if (!slot.nullish())
        return requiredText(slot, out);
    out = fallback;
    return true;
}

inline bool boolOr(const Slot& slot, bool fallback, bool& out)
{
    if (slot.nullish()) {
        out = fallback;
        return true;
    }
    if (!slot.is(element_type::BOOL))
        return false;
    out = slot.value.get_bool().value_unsafe();
    return true;
}

// A JSON number, or a text holding a decimal number (`textOnly`: only a
// text); nothing when absent or null.
inline bool optionalNumber(const Slot& slot, bool textOnly, std::optional<double>& out)
{
    out.reset();
    if (slot.nullish())
        return true;
    const SimdJsonValue value = slot.json();
    if (value.isString()) {
        out = parseDecimal(value.toUtf8());
        return out.has_value();
    }
    if (textOnly || !value.isDouble())
        return false;
    out = value.toDouble();
    return true;
}

inline bool numberOr(const Slot& slot, double fallback, double& out)
{
    std::optional<double> number;
    if (!optionalNumber(slot, false, number))
        return false;
    out = number.value_or(fallback);
    return true;
}

// An integral JSON number within ±2^53, at least `min`.
inline bool integer(const Slot& slot, double min, qint64& out)
{
    const SimdJsonValue value = slot.json();
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > kMaxExactInteger
        || number < min)
        return false;
    out = qint64(number);
    return true;
}

inline bool id(const Slot& slot, qint64& out)
{
    return integer(slot, 1, out);
}

// Absent and null read as no list (a blank simdjson array cannot be walked).
inline bool arrayOr(const Slot& slot, std::optional<simdjson::dom::array>& out)
{
    out.reset();
    if (slot.nullish())
        return true;
    if (!slot.is(element_type::ARRAY))
        return false;
    out = slot.value.get_array().value_unsafe();
    return true;
}

inline bool object(const Slot& slot, simdjson::dom::object& out)
{
    if (!slot.is(element_type::OBJECT))
        return false;
    out = slot.value.get_object().value_unsafe();
    return true;
}

inline bool object(const simdjson::dom::element& element, simdjson::dom::object& out)
{
    return object(Slot{element, true}, out);
}

// A table of ArticleFields read from the slots Keys::pick gave for it, one
// slot per field in the table's order; ok() is false from the first value
// the rules refuse.
class TableRead {
public:
    explicit TableRead(const Slot* slots) : m_slots(slots) {}
    bool ok() const { return m_ok; }

    void operator()(ArticleFields::Field field, qint64& member)
    {
        const Slot& slot = next();
        m_ok = m_ok
            && (field.rule == ArticleFields::Rule::Id ? id(slot, member) : integer(slot, -kMaxExactInteger, member));
    }
    void operator()(ArticleFields::Field field, std::string_view& member)
    {
        const Slot& slot = next();
        m_ok = m_ok
            && (field.rule == ArticleFields::Rule::Text ? requiredText(slot, member) : textOr(slot, field.fallback, member));
    }
    void operator()(ArticleFields::Field, bool& member) { m_ok = boolOr(next(), member, member) && m_ok; }
    void operator()(ArticleFields::Field, double& member) { m_ok = numberOr(next(), member, member) && m_ok; }
    void operator()(ArticleFields::Field field, std::optional<double>& member)
    {
        m_ok = optionalNumber(next(), field.rule == ArticleFields::Rule::OptionalAmount, member) && m_ok;
    }

private:
    const Slot& next() { return m_slots[m_next++]; }

    const Slot* m_slots;
    std::size_t m_next = 0;
    bool m_ok = true;
};

} // namespace DomFields

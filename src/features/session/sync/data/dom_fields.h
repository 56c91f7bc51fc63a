#pragma once

#include "model/json/decimal_parsing.h"
#include "model/json/simd_json_value.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

// The entity readers' rules for one key of an object, over simdjson's DOM,
// for a reader that declines what they would refuse: each gives false
// where the readers throw, and the value they read otherwise. Numbers are
// read by the readers' own conversions (SimdJsonValue, parseDecimal).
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

// The keys an object is read by, each found in one pass over its fields.
// The objects of a list usually give their keys in one order, so each
// field is first compared with the key after the one found last.
template <std::size_t N>
struct Keys {
    std::array<std::string_view, N> names;

    std::array<Slot, N> pick(simdjson::dom::object object) const
    {
        std::array<Slot, N> slots;
        pick(object, slots);
        return slots;
    }
    // The same into the caller's slots, which a large object's copy would cost.
    void pick(simdjson::dom::object object, std::array<Slot, N>& slots) const
    {
        slots.fill(Slot{});
        std::size_t next = 0;
        // The iterator's own key and value, not a pair: a pair is built on
        // the stack and read back whole, which stalls each field.
        for (auto field = object.begin(), end = object.end(); field != end; ++field) {
            const std::string_view key = field.key();
            for (std::size_t tried = 0, i = next; tried < N; ++tried, i = i + 1 == N ? 0 : i + 1) {
                if (sameKey(key, names[i])) {
                    slots[i].value = field.value();
                    slots[i].present = true;
                    next = i + 1 == N ? 0 : i + 1;
                    break;
                }
            }
        }
    }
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

} // namespace DomFields

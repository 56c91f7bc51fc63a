#pragma once

#include "model/json/simd_json_value.h"

#include <QVarLengthArray>

#include <array>
#include <optional>
#include <string_view>

// One object of a document parsed into simdjson's DOM, looked up by key as
// QJsonObject does: of a key given twice, the last value counts. The first
// lookup indexes the object's keys in one pass; every lookup after that is
// a probe of that index, not a walk over the fields.
class SimdJsonObject {
public:
    SimdJsonObject() = default;
    explicit SimdJsonObject(simdjson::dom::object object) : m_object(object) {}

    SimdJsonValue value(const QString& key) const;

private:
    struct Field {
        std::string_view key;
        simdjson::dom::element value;
    };
    // Open addressing over a power of two at least twice the fields; an
    // object with more fields than that is walked instead.
    static constexpr std::size_t kSlots = 64;
    static constexpr std::size_t kMaxIndexed = kSlots / 2;
    static constexpr quint8 kEmpty = 0xFF;

    void buildIndex() const;
    // The value of a key of UTF-8 bytes (std::string_view) or of ASCII
    // UTF-16 units (QStringView).
    template <class Key>
    SimdJsonValue find(Key key) const;
    template <class Key>
    static std::size_t slotOf(Key key);

    std::optional<simdjson::dom::object> m_object;
    mutable bool m_indexed = false;
    mutable bool m_tooLarge = false;
    mutable QVarLengthArray<Field, kMaxIndexed> m_fields;
    mutable std::array<quint8, kSlots> m_slots{};
};

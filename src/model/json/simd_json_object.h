#pragma once

#include "model/json/simd_json_value.h"

#include <QVarLengthArray>

#include <optional>
#include <string_view>

// One object of a document parsed into simdjson's DOM, looked up by key as
// QJsonObject does: of a key given twice, the last value counts. The first
// lookup lists the object's fields in one pass, each with a short tag of
// its key; a lookup then walks that list back from the last field, telling
// keys apart by their tags, and compares whole keys only where tags match.
class SimdJsonObject {
public:
    SimdJsonObject() = default;
    explicit SimdJsonObject(simdjson::dom::object object) : m_object(object) {}

    SimdJsonValue value(const QString& key) const;

private:
    struct Field {
        quint32 tag;
        std::string_view key;
        simdjson::dom::element value;
    };
    // An object with more fields is walked in the document for each lookup.
    static constexpr qsizetype kMaxListed = 32;

    void listFields() const;
    // The value of a key of UTF-8 bytes (std::string_view) or of ASCII
    // UTF-16 units (QStringView).
    template <class Key>
    SimdJsonValue find(Key key) const;
    template <class Key>
    static quint32 tagOf(Key key);

    std::optional<simdjson::dom::object> m_object;
    mutable bool m_listed = false;
    mutable bool m_tooLarge = false;
    mutable QVarLengthArray<Field, kMaxListed> m_fields;
};

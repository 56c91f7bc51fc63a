#pragma once

#include "model/json/simd_json_value.h"

#include <optional>

// One object of a document parsed into simdjson's DOM, looked up by key as
// QJsonObject does: of a key given twice, the last value counts.
class SimdJsonObject {
public:
    SimdJsonObject() = default;
    explicit SimdJsonObject(simdjson::dom::object object) : m_object(object) {}

    SimdJsonValue value(const QString& key) const;

private:
    std::optional<simdjson::dom::object> m_object;
};

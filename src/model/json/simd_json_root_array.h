#pragma once

#include "model/json/simd_json_document.h"

#include <QByteArray>

#include <memory>
#include <string_view>
#include <vector>

// The elements of the array under one key of a JSON text's root object (of
// a key given twice, the last), with SimdJsonDocument's refusals.
class SimdJsonRootArray {
public:
    // Nothing when the text is refused, its root is not an object or the
    // key's value is not an array.
    static std::unique_ptr<SimdJsonRootArray> parse(const QByteArray& text, std::string_view key);

    SimdJsonRootArray(const SimdJsonRootArray&) = delete;
    SimdJsonRootArray& operator=(const SimdJsonRootArray&) = delete;

    const std::vector<simdjson::dom::element>& elements() const { return m_elements; }

private:
    SimdJsonRootArray() = default;

    std::unique_ptr<SimdJsonDocument> m_document;
    std::vector<simdjson::dom::element> m_elements;
};

/*
 * Finds the array under one key of the root object and copies its element handles into a vector.
 * The handles point into the parsed document, so the document is kept beside them.
 */
#include "model/json/simd_json_root_array.h"

#include <optional>

std::unique_ptr<SimdJsonRootArray> SimdJsonRootArray::parse(const QByteArray& text, std::string_view key)
{
    std::unique_ptr<SimdJsonRootArray> array(new SimdJsonRootArray);
    array->m_document = SimdJsonDocument::parse(text);
    if (!array->m_document)
        return nullptr;
    simdjson::dom::object root;
    if (array->m_document->rootElement().get_object().get(root) != simdjson::SUCCESS)
        return nullptr;
    // The last of the key counts, array or not.
    std::optional<simdjson::dom::array> found;
    for (const simdjson::dom::key_value_pair field : root) {
        if (field.key != key)
            continue;
        simdjson::dom::array value;
        // A later value that is no array clears an earlier one: {"a":[1],"a":2} yields nothing for
        // "a".
        found = field.value.get_array().get(value) == simdjson::SUCCESS ? std::optional(value) : std::nullopt;
    }
    if (!found)
        return nullptr;
    // Only a reservation: simdjson's array size saturates at 0xFFFFFF, and the vector grows past
    // it.
    array->m_elements.reserve(found->size());
    for (const simdjson::dom::element element : *found)
        array->m_elements.push_back(element);
    return array;
}

#pragma once

#include "core/api/api_response.h"
#include "model/box/parallel_parts.h"
#include "model/errors/decode_exception.h"
#include "model/json/shared_texts.h"
#include "model/json/simd_json_root_array.h"
#include "model/json/simd_json_object.h"

#include <QList>

#include <atomic>
#include <optional>

// The elements of "data" of a large answer, read straight from the body's
// bytes through simdjson's DOM by the entity's own reader, without a tree
// of QJsonValues. Nothing when this path does not take the body: not UTF-8,
// refused by simdjson, not an object with a "data" list of objects, or an
// element the reader refuses. The caller then reads the body the usual way,
// which gives the same values, or the error and its text.
//
// The parsed document is only read, so its elements are built in parts on
// the cores the program may use.
template <typename T, typename Read>
std::optional<QList<T>> readBulkDataList(const ApiResponse& response, Read read)
{
    constexpr qsizetype kElementsPerPart = 512;
    if (!response.isUtf8())
        return std::nullopt;
    const auto data = SimdJsonRootArray::parse(response.body(), "data");
    if (!data)
        return std::nullopt;
    const std::vector<simdjson::dom::element>& elements = data->elements();
    const qsizetype count = qsizetype(elements.size());
    QList<T> items(count);
    T* out = items.data();
    std::atomic<bool> refused{false};
    const std::size_t parts = std::size_t((count + kElementsPerPart - 1) / kElementsPerPart);
    runParts(parts, parts, [&](std::size_t part) {
        // Texts the elements repeat are built once per part.
        const SharedTexts sharing;
        const qsizetype end = std::min(count, qsizetype(part + 1) * kElementsPerPart);
        for (qsizetype i = qsizetype(part) * kElementsPerPart; i < end && !refused.load(std::memory_order_relaxed); ++i) {
            const SimdJsonValue element(elements[std::size_t(i)]);
            if (!element.isObject()) {
                refused = true;
                return;
            }
            try {
                out[i] = read(element.toObject());
            } catch (...) {
                // Nothing may leave a part's thread; the usual reading
                // gives the error.
                refused = true;
                return;
            }
        }
    });
    if (refused)
        return std::nullopt;
    return items;
}

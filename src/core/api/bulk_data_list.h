#pragma once

#include "core/api/api_response.h"
#include "model/errors/decode_exception.h"
#include "model/json/simd_json_document.h"
#include "model/json/simd_json_object.h"

#include <QList>

#include <optional>

// The elements of "data" of a large answer, read straight from the body's
// bytes through simdjson's DOM by the entity's own reader, without a tree
// of QJsonValues. Nothing when this path does not take the body: not UTF-8,
// refused by simdjson, not an object with a "data" list of objects, or an
// element the reader refuses. The caller then reads the body the usual way,
// which gives the same values, or the error and its text.
template <typename T, typename Read>
std::optional<QList<T>> readBulkDataList(const ApiResponse& response, Read read)
{
    if (!response.isUtf8())
        return std::nullopt;
    const auto document = SimdJsonDocument::parse(response.body());
    if (!document)
        return std::nullopt;
    const SimdJsonValue root = document->root();
    const SimdJsonValue data = root.isObject() ? root.toObject().value(QStringLiteral("data")) : SimdJsonValue();
    if (!data.isArray())
        return std::nullopt;
    const QList<SimdJsonValue> elements = data.toArray();
    QList<T> items;
    items.reserve(elements.size());
    try {
        for (const SimdJsonValue& element : elements) {
            if (!element.isObject())
                return std::nullopt;
            items.append(read(element.toObject()));
        }
    } catch (const DecodeException&) {
        return std::nullopt;
    }
    return items;
}

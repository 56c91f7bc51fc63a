#pragma once

#include "model/json/simd_json_value.h"

#include <QByteArray>

#include <memory>

// A JSON text parsed by simdjson into its DOM, every value checked, for the
// large lists of the download: no tree of QJsonValues is built. It takes
// only what QJsonDocument reads the same way: simdjson refuses some texts
// QJsonDocument accepts (a byte order mark, "1.", a lone surrogate escape),
// and a text with a long run of digits or an exponent of three digits is
// left alone, since it may hold a number that one of them rounds to zero or
// infinity where the other refuses it. The caller reads what is refused
// with QJsonDocument, which also gives the error of a text that is not JSON.
class SimdJsonDocument {
public:
    // Nothing when the text is refused.
    static std::unique_ptr<SimdJsonDocument> parse(const QByteArray& text);

    SimdJsonValue root() const { return SimdJsonValue(m_root); }

private:
    SimdJsonDocument() = default;

    // Shallower than QJsonDocument's limit: a deeper text goes its way.
    static constexpr std::size_t kMaxDepth = 512;

    simdjson::dom::parser m_parser;
    simdjson::dom::element m_root;
};

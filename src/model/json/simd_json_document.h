#pragma once

#include "model/json/simd_json_value.h"

#include <QByteArray>

#include <atomic>
#include <memory>

// A JSON text parsed by simdjson into its DOM, every value checked, for the
// large lists of the download: no tree of QJsonValues is built. It takes
// only what QJsonDocument reads the same way: simdjson refuses some texts
// QJsonDocument accepts (a byte order mark, "1.", a lone surrogate escape),
// and a text with a long run of digits or an exponent of three digits is
// left alone, since it may hold a number that one of them rounds to zero or
// infinity where the other refuses it. The caller reads what is refused
// with QJsonDocument, which also gives the error of a text that is not JSON.
//
// Each thread keeps its parsers for its documents (SimdJsonThreadParsers).
// A second document alive on the same thread gets a parser of its own. A
// document is used and destroyed on the thread that parsed it.
class SimdJsonDocument {
public:
    // Nothing when the text is refused.
    static std::unique_ptr<SimdJsonDocument> parse(const QByteArray& text);

    ~SimdJsonDocument();
    SimdJsonDocument(const SimdJsonDocument&) = delete;
    SimdJsonDocument& operator=(const SimdJsonDocument&) = delete;

    SimdJsonValue root() const { return SimdJsonValue(m_root); }
    // The same in simdjson's own terms, for a reader that walks the DOM.
    simdjson::dom::element rootElement() const { return m_root; }

    // Whether simdjson and QJsonDocument may read a number of the text
    // differently (see above).
    static bool mayHoldNumberReadOtherwise(const char* text, qsizetype size);

private:
    SimdJsonDocument() = default;

    // simdjson's parse alone.
    static std::unique_ptr<SimdJsonDocument> parsed(const QByteArray& text);

    // The thread's parser while this document holds it, or one of its own.
    simdjson::dom::parser* m_parser = nullptr;
    std::unique_ptr<simdjson::dom::parser> m_ownParser;
    // The busy flag of the thread parser this document holds, cleared
    // through this pointer whichever thread destroys the document.
    std::atomic_bool* m_threadParserBusy = nullptr;
    simdjson::dom::element m_root;
};

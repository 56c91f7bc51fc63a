#include "model/json/simd_json_document.h"

#include "model/json/number_patterns.h"

#include <algorithm>
#include <atomic>

namespace {

// The parser of this thread, kept between documents; `busy` while a
// document holds it. Freed with the thread (an idle pool thread expires).
struct ThreadParser {
    simdjson::dom::parser parser;
    std::atomic_bool busy = false;
};

ThreadParser& threadParser()
{
    thread_local ThreadParser parser;
    return parser;
}

} // namespace

bool SimdJsonDocument::mayHoldNumberReadOtherwise(const QByteArray& text)
{
    return holdsLongNumberPattern(text.constData(), text.size());
}

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parse(const QByteArray& text)
{
    if (mayHoldNumberReadOtherwise(text))
        return nullptr;
    std::unique_ptr<SimdJsonDocument> document(new SimdJsonDocument);
    ThreadParser& shared = threadParser();
    if (!shared.busy.exchange(true)) {
        document->m_threadParserBusy = &shared.busy;
        document->m_parser = &shared.parser;
    } else {
        document->m_ownParser = std::make_unique<simdjson::dom::parser>();
        document->m_parser = document->m_ownParser.get();
    }
    simdjson::dom::parser& parser = *document->m_parser;
    // The depth is set once; the capacity grows with the largest text met.
    if (parser.max_depth() != kMaxDepth
        && parser.allocate(std::max(parser.capacity(), std::size_t(text.size())), kMaxDepth) != simdjson::SUCCESS)
        return nullptr;
    auto parsed = parser.parse(text.constData(), std::size_t(text.size()), true);
    if (parsed.error() != simdjson::SUCCESS)
        return nullptr;
    document->m_root = parsed.value_unsafe();
    return document;
}

SimdJsonDocument::~SimdJsonDocument()
{
    if (m_threadParserBusy)
        *m_threadParserBusy = false;
}

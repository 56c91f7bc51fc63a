/*
 * Parses a JSON text with simdjson once a scan has found no number that might be read differently.
 * A document borrows the thread's parser if it is free and otherwise owns one; it holds it for
 * life, since the DOM lives in the parser's memory.
 */
#include "model/json/simd_json_document.h"

#include "model/json/number_patterns.h"
#include "model/json/simd_json_thread_parsers.h"

#include <cstring>

bool SimdJsonDocument::mayHoldNumberReadOtherwise(const char* text, qsizetype size)
{
    return holdsLongNumberPattern(text, size);
}

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parse(const QByteArray& text)
{
    return mayHoldNumberReadOtherwise(text.constData(), text.size()) ? nullptr : parsed(text);
}

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parsed(const QByteArray& text)
{
    std::unique_ptr<SimdJsonDocument> document(new SimdJsonDocument);
    SimdJsonThreadParsers& shared = SimdJsonThreadParsers::here();
    // The exchange tests and claims the flag in one step. The document then holds the claim, so
    // the early returns below release it through the destructor.
    if (!shared.busy.exchange(true)) {
        document->m_threadParserBusy = &shared.busy;
        document->m_parser = &shared.parser;
    } else {
        document->m_ownParser = std::make_unique<simdjson::dom::parser>();
        document->m_parser = document->m_ownParser.get();
    }
    simdjson::dom::parser& parser = *document->m_parser;
    const std::size_t size = std::size_t(text.size());
    if (!SimdJsonThreadParsers::ready(parser, size))
        return nullptr;
    // The thread's parser reads from the thread's buffer; a parser of the
    // document's own pads a copy of its own.
    char* padded = document->m_threadParserBusy ? shared.padded(size) : nullptr;
    if (padded)
        std::memcpy(padded, text.constData(), size);
    // False says the padding is already in place; true has simdjson make a padded copy, which also
    // covers a thread buffer that could not be allocated.
    auto parsed = padded ? parser.parse(padded, size, false) : parser.parse(text.constData(), size, true);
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

#include "model/json/simd_json_document.h"

#include "model/box/parallel_parts.h"
#include "model/json/number_patterns.h"
#include "model/json/simd_json_thread_parsers.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {

// From this size on, the number scan runs on another core while simdjson
// parses: both only read the text, and a helper thread costs far less.
constexpr qsizetype kScanApartFrom = qsizetype(1) << 20;

} // namespace

bool SimdJsonDocument::mayHoldNumberReadOtherwise(const char* text, qsizetype size)
{
    return holdsLongNumberPattern(text, size);
}

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parse(const QByteArray& text)
{
    const auto scanThenParse = [&text] {
        return mayHoldNumberReadOtherwise(text.constData(), text.size()) ? nullptr : parsed(text);
    };
    if (text.size() < kScanApartFrom || QThread::idealThreadCount() < 2)
        return scanThenParse();
    bool numberReadOtherwise = false;
    std::thread scan;
    try {
        scan = std::thread([&text, &numberReadOtherwise] {
            numberReadOtherwise = mayHoldNumberReadOtherwise(text.constData(), text.size());
        });
    } catch (const std::system_error&) {
        // No thread to be had: the same on this one.
        return scanThenParse();
    }
    ParallelParts::Spread().place(scan);
    // Joined however the parse ends: a failed allocation must not leave
    // the scan running over a text that is gone.
    struct Joined {
        std::thread& thread;
        ~Joined() { thread.join(); }
    };
    std::unique_ptr<SimdJsonDocument> document;
    {
        const Joined joined{scan};
        document = parsed(text);
    }
    return numberReadOtherwise ? nullptr : std::move(document);
}

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parsed(const QByteArray& text)
{
    std::unique_ptr<SimdJsonDocument> document(new SimdJsonDocument);
    SimdJsonThreadParsers& shared = SimdJsonThreadParsers::here();
    if (!shared.busy.exchange(true)) {
        document->m_threadParserBusy = &shared.busy;
        document->m_parser = &shared.slots[0].parser;
    } else {
        document->m_ownParser = std::make_unique<simdjson::dom::parser>();
        document->m_parser = document->m_ownParser.get();
    }
    simdjson::dom::parser& parser = *document->m_parser;
    if (!SimdJsonThreadParsers::ready(parser, std::size_t(text.size())))
        return nullptr;
    auto parsed = parser.parse(text.constData(), std::size_t(text.size()), true);
    if (parsed.error() != simdjson::SUCCESS)
        return nullptr;
    document->m_root = parsed.value_unsafe();
    return document;
}

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parsedPadded(simdjson::dom::parser& parser, const char* text, std::size_t size)
{
    auto parsed = parser.parse(text, size, false);
    if (parsed.error() != simdjson::SUCCESS)
        return nullptr;
    std::unique_ptr<SimdJsonDocument> document(new SimdJsonDocument);
    document->m_parser = &parser;
    document->m_root = parsed.value_unsafe();
    return document;
}

SimdJsonDocument::~SimdJsonDocument()
{
    if (m_threadParserBusy)
        *m_threadParserBusy = false;
}

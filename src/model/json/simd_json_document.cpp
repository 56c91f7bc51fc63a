#include "model/json/simd_json_document.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr int kLongDigitRun = 20;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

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

// The text between two strings: punctuation, blanks, literals and numbers.
bool segmentMayHoldNumberReadOtherwise(const char* data, qsizetype from, qsizetype to, qsizetype size)
{
    int run = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char c = data[i];
        if (isDigit(c)) {
            if (++run >= kLongDigitRun)
                return true;
            continue;
        }
        run = 0;
        if (c == 'e' || c == 'E') {
            qsizetype at = i + 1;
            if (at < size && (data[at] == '+' || data[at] == '-'))
                ++at;
            if (at + 2 < size && isDigit(data[at]) && isDigit(data[at + 1]) && isDigit(data[at + 2]))
                return true;
        }
    }
    return false;
}

// Where the text opened by the quote before `from` closes: the next quote
// not escaped by an odd run of backslashes; `size` when none does.
qsizetype closingQuote(const char* data, qsizetype from, qsizetype size)
{
    for (qsizetype at = from; at < size;) {
        const void* found = std::memchr(data + at, '"', std::size_t(size - at));
        if (!found)
            return size;
        const qsizetype quote = static_cast<const char*>(found) - data;
        qsizetype backslashes = 0;
        while (quote - backslashes > from && data[quote - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return quote;
        at = quote + 1;
    }
    return size;
}

} // namespace

bool SimdJsonDocument::mayHoldNumberReadOtherwise(const QByteArray& text)
{
    // Numbers lie outside texts; a text that is not JSON is refused anyway.
    // Most of a catalogue's bytes are inside texts, skipped by memchr.
    const char* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        const void* found = std::memchr(data + at, '"', std::size_t(size - at));
        const qsizetype quote = found ? static_cast<const char*>(found) - data : size;
        if (segmentMayHoldNumberReadOtherwise(data, at, quote, size))
            return true;
        if (quote >= size)
            break;
        at = closingQuote(data, quote + 1, size) + 1;
    }
    return false;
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

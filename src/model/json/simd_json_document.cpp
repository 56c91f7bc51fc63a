#include "model/json/simd_json_document.h"

namespace {

constexpr int kLongDigitRun = 20;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Numbers lie outside texts; a text that is not JSON is refused anyway.
bool mayHoldNumberReadOtherwise(const QByteArray& text)
{
    const char* const data = text.constData();
    const qsizetype size = text.size();
    int run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '"') {
            // Past the text to its closing quote, escapes included.
            for (++i; i < size && data[i] != '"'; ++i) {
                if (data[i] == '\\')
                    ++i;
            }
            run = 0;
            continue;
        }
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

} // namespace

std::unique_ptr<SimdJsonDocument> SimdJsonDocument::parse(const QByteArray& text)
{
    if (mayHoldNumberReadOtherwise(text))
        return nullptr;
    std::unique_ptr<SimdJsonDocument> document(new SimdJsonDocument);
    if (document->m_parser.allocate(std::size_t(text.size()), kMaxDepth) != simdjson::SUCCESS)
        return nullptr;
    auto parsed = document->m_parser.parse(text.constData(), std::size_t(text.size()), true);
    if (parsed.error() != simdjson::SUCCESS)
        return nullptr;
    document->m_root = parsed.value_unsafe();
    return document;
}

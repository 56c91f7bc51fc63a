#include "model/json/simd_json_root_array.h"

#include "model/box/parallel_parts.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

namespace {

// From this size on, the halves are worth a second thread.
constexpr qsizetype kParseInHalvesFrom = qsizetype(1) << 20;
// How far the depths around the middle are followed to find the cut.
constexpr qsizetype kCutStretch = 64 * 1024;
// How many objects after the middle are tried as the start of the
// depths before the text is parsed whole.
constexpr int kCutStarts = 16;

bool plainKey(std::string_view key)
{
    for (const char c : key) {
        if (quint8(c) < 0x20 || c == '"' || c == '\\')
            return false;
    }
    return true;
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What JSON holds outside its texts, besides its brackets and commas:
// colons, blanks, numbers, true, false and null.
constexpr std::array<bool, 256> kOutsideTexts = [] {
    std::array<bool, 256> bytes{};
    for (const char c : std::string_view(" \t\n\r:0123456789+-.eEtrufalsn"))
        bytes[quint8(c)] = true;
    return bytes;
}();

bool outsideTexts(char c)
{
    return kOutsideTexts[quint8(c)];
}

// The array of the key in an object's field, when it is one.
bool arrayField(const simdjson::dom::key_value_pair& field, std::string_view key, simdjson::dom::array& array)
{
    return field.key == key && field.value.get_array().get(array) == simdjson::SUCCESS;
}

// The array's elements at hand by index.
void listElements(simdjson::dom::array array, std::vector<simdjson::dom::element>& elements)
{
    elements.reserve(array.size());
    for (const simdjson::dom::element element : array)
        elements.push_back(element);
}

} // namespace

std::unique_ptr<SimdJsonRootArray> SimdJsonRootArray::parse(const QByteArray& text, std::string_view key)
{
    if (text.size() >= kParseInHalvesFrom && QThread::idealThreadCount() >= 2 && plainKey(key)) {
        const qsizetype cut = cutNear(text, text.size() / 2);
        if (cut >= 0) {
            if (auto array = parseCutAt(text, key, cut))
                return array;
        }
    }
    return parsedWhole(text, key);
}

std::unique_ptr<SimdJsonRootArray> SimdJsonRootArray::parsedWhole(const QByteArray& text, std::string_view key)
{
    std::unique_ptr<SimdJsonRootArray> array(new SimdJsonRootArray);
    array->m_whole = SimdJsonDocument::parse(text);
    if (!array->m_whole)
        return nullptr;
    simdjson::dom::object root;
    if (array->m_whole->rootElement().get_object().get(root) != simdjson::SUCCESS)
        return nullptr;
    // The last of the key counts, array or not.
    std::optional<simdjson::dom::array> found;
    for (const simdjson::dom::key_value_pair field : root) {
        simdjson::dom::array value;
        if (field.key == key)
            found = arrayField(field, key, value) ? std::optional(value) : std::nullopt;
    }
    if (!found)
        return nullptr;
    listElements(*found, array->m_elements);
    return array;
}

std::unique_ptr<SimdJsonRootArray> SimdJsonRootArray::parseCutAt(const QByteArray& text, std::string_view key, qsizetype cut)
{
    if (cut <= 0 || cut >= text.size() || text.at(cut) != ',' || !plainKey(key))
        return nullptr;
    std::unique_ptr<SimdJsonRootArray> array(new SimdJsonRootArray);
    if (!array->parseHalves(text, key, cut))
        return nullptr;
    return array;
}

bool SimdJsonRootArray::parseHalves(const QByteArray& text, std::string_view key, qsizetype cut)
{
    SimdJsonThreadParsers& shared = SimdJsonThreadParsers::here();
    SimdJsonThreadParsers::Slot* slots = shared.slots;
    if (!shared.busy.exchange(true)) {
        m_threadParsersBusy = &shared.busy;
    } else {
        m_ownSlots = std::make_unique<SimdJsonThreadParsers::Slot[]>(2);
        slots = m_ownSlots.get();
    }
    const std::string opening = "{\"" + std::string(key) + "\":[";
    struct Half {
        const char* from;
        qsizetype size;
        std::string_view before, after;
        bool numberReadOtherwise = false;
        bool taken = false;
        std::vector<simdjson::dom::element> elements;
    };
    Half halves[2] = {{text.constData(), cut, {}, "]}"}, {text.constData() + cut + 1, text.size() - cut - 1, opening, {}}};
    const auto parseHalf = [&](int i) {
        Half& half = halves[i];
        // The first half is looked at from the text's start; the second
        // from the cut, which counts only once the cut is proven.
        half.numberReadOtherwise = SimdJsonDocument::mayHoldNumberReadOtherwise(half.from, half.size);
        if (half.numberReadOtherwise)
            return;
        const std::size_t size = half.before.size() + std::size_t(half.size) + half.after.size();
        SimdJsonThreadParsers::Slot& slot = slots[i];
        char* const bytes = slot.padded(size);
        if (!bytes || !SimdJsonThreadParsers::ready(slot.parser, size))
            return;
        char* at = bytes;
        for (const std::string_view piece : {half.before, std::string_view(half.from, std::size_t(half.size)), half.after}) {
            if (!piece.empty())
                at = std::copy(piece.begin(), piece.end(), at);
        }
        m_halves[i] = SimdJsonDocument::parsedPadded(slot.parser, bytes, size);
        // The elements listed on the core that has just written them.
        half.taken = m_halves[i] && halfElements(*m_halves[i], i == 0, key, half.elements);
    };
    std::thread second;
    try {
        second = std::thread([&parseHalf] {
            // Nothing may leave the thread: a half not taken parses the
            // text whole.
            try {
                parseHalf(1);
            } catch (...) {
            }
        });
        ParallelParts::Spread().place(second);
    } catch (const std::system_error&) {
        // No thread to be had: both on this one.
        parseHalf(1);
    }
    // Joined however the first half ends: the second reads the text.
    struct Joined {
        std::thread& thread;
        ~Joined()
        {
            if (thread.joinable())
                thread.join();
        }
    };
    {
        const Joined joined{second};
        parseHalf(0);
    }
    // A number read otherwise refuses the text, which the whole parse
    // then says again, and judges the second half by an unproven cut.
    if (halves[0].numberReadOtherwise || halves[1].numberReadOtherwise || !halves[0].taken || !halves[1].taken)
        return false;
    m_elements = std::move(halves[0].elements);
    m_elements.insert(m_elements.end(), halves[1].elements.begin(), halves[1].elements.end());
    return true;
}

bool SimdJsonRootArray::halfElements(const SimdJsonDocument& half, bool first, std::string_view key,
                                     std::vector<simdjson::dom::element>& elements)
{
    simdjson::dom::object root;
    if (half.rootElement().get_object().get(root) != simdjson::SUCCESS)
        return false;
    simdjson::dom::array array;
    if (first) {
        // The first half's root ends with the key's array, which holds an
        // element before the cut: the cut's comma parts two elements of it.
        std::optional<simdjson::dom::key_value_pair> last;
        for (const simdjson::dom::key_value_pair field : root)
            last = field;
        if (!last || !arrayField(*last, key, array))
            return false;
    } else {
        // The second half opens with the key's array, which the text's own
        // comma says holds an element, and no array of the key follows it.
        bool opening = true;
        for (const simdjson::dom::key_value_pair field : root) {
            if (opening ? !arrayField(field, key, array) : field.key == key)
                return false;
            opening = false;
        }
    }
    if (array.begin() == array.end())
        return false;
    listElements(array, elements);
    return true;
}

qsizetype SimdJsonRootArray::cutNear(const QByteArray& text, qsizetype from)
{
    const char* const data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype at = from, tried = 0; tried < kCutStarts; ++at, ++tried) {
        const void* brace = at < size ? std::memchr(data + at, '{', std::size_t(size - at)) : nullptr;
        if (!brace)
            return -1;
        at = static_cast<const char*>(brace) - data;
        if (const std::optional<qsizetype> cut = cutAfter(data, size, at))
            return *cut;
    }
    return -1;
}

std::optional<qsizetype> SimdJsonRootArray::cutAfter(const char* data, qsizetype size, qsizetype at)
{
    // Where a value may begin, opening with a key or closing: an escaped
    // quote after it, say, shows it inside a text.
    qsizetype before = at - 1;
    while (before >= 0 && blank(data[before]))
        --before;
    qsizetype after = at + 1;
    while (after < size && blank(data[after]))
        ++after;
    if (before < 0 || (data[before] != ',' && data[before] != '[' && data[before] != ':') || after == size
        || (data[after] != '"' && data[after] != '}'))
        return std::nullopt;
    int depth = 0;
    int shallowest = 0;
    qsizetype cut = -1;
    bool inText = false;
    const qsizetype end = std::min(size, at + kCutStretch);
    for (qsizetype i = at; i < end; ++i) {
        const char c = data[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        switch (c) {
        case '"': inText = true; break;
        case '{': case '[': ++depth; break;
        case '}': case ']':
            if (--depth < shallowest) {
                shallowest = depth;
                cut = -1;
            }
            break;
        case ',':
            if (depth == shallowest && cut < 0)
                cut = i;
            break;
        default:
            // A byte no JSON holds outside its texts: the object was
            // inside one after all, and the texts were taken the wrong way.
            if (!outsideTexts(c))
                return std::nullopt;
            break;
        }
    }
    return cut;
}

SimdJsonRootArray::~SimdJsonRootArray()
{
    // The documents first: they borrow the parsers.
    m_elements.clear();
    m_halves[0].reset();
    m_halves[1].reset();
    m_whole.reset();
    if (m_threadParsersBusy)
        *m_threadParsersBusy = false;
}

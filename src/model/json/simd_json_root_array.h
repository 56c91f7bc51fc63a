#pragma once

#include "model/json/simd_json_document.h"
#include "model/json/simd_json_thread_parsers.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The elements of the array under one key of a JSON text's root object (of
// a key given twice, the last), with SimdJsonDocument's refusals.
//
// A large text is parsed in two halves on two cores. It is cut at a comma
// between two of the array's elements near its middle: the first half is
// closed right there ("]}") and the second opened as the key's array. The
// cut is only guessed from the bytes around it, so it is proven after:
// the first half must parse and end inside that array, as the root's last
// member, which holds only where the comma really parts two elements. The
// two halves are then valid exactly when the text is. A cut that does not
// hold, or an array that another of the same key follows, is parsed whole.
class SimdJsonRootArray {
public:
    // Nothing when the text is refused, its root is not an object or the
    // key's value is not an array. The key is plain: no quote, backslash
    // or control character.
    static std::unique_ptr<SimdJsonRootArray> parse(const QByteArray& text, std::string_view key);
    // The same in two halves cut at the comma at `cut`; nothing as well
    // when that comma does not part two elements of the key's array, or
    // another array of the key follows it.
    static std::unique_ptr<SimdJsonRootArray> parseCutAt(const QByteArray& text, std::string_view key, qsizetype cut);
    // A comma likely to part two elements of the array around `from`, or
    // -1: the first at the shallowest depth met over a stretch after the
    // first object that seems to open there, depths counted as if no
    // quoted text ran at that object.
    static qsizetype cutNear(const QByteArray& text, qsizetype from);

    ~SimdJsonRootArray();
    SimdJsonRootArray(const SimdJsonRootArray&) = delete;
    SimdJsonRootArray& operator=(const SimdJsonRootArray&) = delete;

    const std::vector<simdjson::dom::element>& elements() const { return m_elements; }
    bool inHalves() const { return m_halves[1] != nullptr; }

private:
    SimdJsonRootArray() = default;

    // The cut found from the object at `at`, -1 for none; nothing when the
    // bytes after it show the object inside a text.
    static std::optional<qsizetype> cutAfter(const char* data, qsizetype size, qsizetype at);
    static std::unique_ptr<SimdJsonRootArray> parsedWhole(const QByteArray& text, std::string_view key);
    // The halves parsed on two threads and their elements joined; false
    // when the cut does not hold or the text is refused.
    bool parseHalves(const QByteArray& text, std::string_view key, qsizetype cut);
    // The elements of the key's array in the first or the second half,
    // when that half is as a real cut leaves it.
    static bool halfElements(const SimdJsonDocument& half, bool first, std::string_view key,
                             std::vector<simdjson::dom::element>& elements);

    std::unique_ptr<SimdJsonDocument> m_whole;
    std::unique_ptr<SimdJsonDocument> m_halves[2];
    // The thread's parsers while the halves borrow them, or two of their own.
    std::atomic_bool* m_threadParsersBusy = nullptr;
    std::unique_ptr<SimdJsonThreadParsers::Slot[]> m_ownSlots;
    std::vector<simdjson::dom::element> m_elements;
};

#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

// Equal texts of one stretch of bulk reading built once, as one implicitly
// shared QString: a catalogue repeats a few dozen colours, descriptions and
// category, modifier and option names over tens of thousands of articles,
// and every copy would be one more allocation to make, to hold and to free.
// Texts that hardly repeat (names, references, barcodes) are read without
// it: for them the lookup would cost more than it saves.
//
// A SharedTexts serves the thread that made it, while it lives; the texts
// it gave stay valid after it, and may go to other threads as any QString.
class SharedTexts {
public:
    SharedTexts();
    ~SharedTexts();
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

    // The text of these UTF-8 bytes: the QString given before for equal
    // bytes by the SharedTexts of this thread, or a new one (always a new
    // one when the thread has none).
    static QString text(std::string_view utf8);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };

    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
    SharedTexts* m_previous;
};

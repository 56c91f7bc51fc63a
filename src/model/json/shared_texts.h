#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>

// Equal texts of one stretch of bulk reading built once, as one implicitly
// shared QString: a catalogue repeats a few dozen colours, descriptions and
// category, modifier and option names over tens of thousands of articles,
// and every copy would be one more allocation to make, to hold and to free.
// Texts that hardly repeat (names, references, barcodes) are read without
// it: for them the lookup would cost more than it saves.
//
// A SharedTexts serves the thread that made it, while it lives (one made
// while another lives on the thread adds nothing); the texts it gave stay
// valid after it, and may go to other threads as any QString. It remembers
// about a thousand texts, fewer when their hashes meet.
class SharedTexts {
public:
    SharedTexts();
    ~SharedTexts();
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

    // The text of these UTF-8 bytes: the QString given before for equal
    // bytes while this thread shares its texts, or a new one.
    static QString text(std::string_view utf8);

private:
    // A cache more than a map: a text takes the one slot its hash names,
    // over whatever held it, so a lookup is one hash and one comparison.
    // Each thread keeps its table for its life: allocated anew for every
    // stretch of reading, a table this large would cost more than it saves.
    static constexpr std::size_t kSlots = 1024;
    struct Slot {
        std::string bytes;
        QString text;
    };
    struct ThreadTable {
        std::unique_ptr<Slot[]> entries;
        int users = 0;
    };

    static ThreadTable& threadTable();
    static std::size_t slotOf(std::string_view utf8);
};

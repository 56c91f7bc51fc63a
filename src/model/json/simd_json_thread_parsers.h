#pragma once

#include <simdjson.h>

#include <atomic>
#include <cstddef>
#include <memory>

// The simdjson parsers a thread keeps between documents: a catalogue of
// tens of megabytes is parsed into memory that is already there, not into
// fresh pages. A document parsed whole takes the first; a text parsed in
// two halves takes both, each with a padded buffer its half is copied
// into. `busy` while a document holds them. Freed with the thread (an idle
// pool thread expires).
struct SimdJsonThreadParsers {
    // Shallower than QJsonDocument's limit: a deeper text goes its way.
    static constexpr std::size_t kMaxDepth = 512;

    struct Slot {
        simdjson::dom::parser parser;
        std::unique_ptr<char[]> buffer;
        std::size_t capacity = 0;

        // The buffer for `size` bytes and simdjson's padding after them,
        // the padding cleared; null when memory cannot be had.
        char* padded(std::size_t size);
    };

    // A parser ready for a text of `size` bytes; false when memory cannot
    // be had.
    static bool ready(simdjson::dom::parser& parser, std::size_t size);

    Slot slots[2];
    std::atomic_bool busy = false;

    static SimdJsonThreadParsers& here();
};

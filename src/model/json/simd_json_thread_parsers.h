#pragma once

#include <simdjson.h>

#include <atomic>
#include <cstddef>
#include <memory>

// The simdjson parser a thread keeps between documents, with a padded
// buffer the text is copied into: a catalogue of tens of megabytes is
// parsed from and into memory that is already there, not into fresh pages.
// `busy` while a document holds them. Freed with the thread (an idle pool
// thread expires).
struct SimdJsonThreadParsers {
    // Shallower than QJsonDocument's limit: a deeper text goes its way.
    static constexpr std::size_t kMaxDepth = 512;

    // A parser ready for a text of `size` bytes; false when memory cannot
    // be had.
    static bool ready(simdjson::dom::parser& parser, std::size_t size);

    // The buffer holding `size` bytes and simdjson's padding after them, the
    // padding cleared; null when memory cannot be had.
    char* padded(std::size_t size);

    simdjson::dom::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::atomic_bool busy = false;

    static SimdJsonThreadParsers& here();
};

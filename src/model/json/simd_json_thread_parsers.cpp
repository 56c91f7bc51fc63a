/*
 * Keeps a parser and a padded input buffer per thread, so that successive documents reuse their
 * memory.
 */
#include "model/json/simd_json_thread_parsers.h"

#include <algorithm>
#include <cstring>
#include <new>

bool SimdJsonThreadParsers::ready(simdjson::dom::parser& parser, std::size_t size)
{
    // The depth is set once; the capacity grows with the largest text met.
    return parser.max_depth() == kMaxDepth
        || parser.allocate(std::max(parser.capacity(), size), kMaxDepth) == simdjson::SUCCESS;
}

char* SimdJsonThreadParsers::padded(std::size_t size)
{
    if (capacity < size) {
        buffer.reset(new (std::nothrow) char[size + simdjson::SIMDJSON_PADDING]);
        // The old buffer is gone even when the allocation failed, so the capacity must drop to
        // zero.
        capacity = buffer ? size : 0;
        if (!buffer)
            return nullptr;
    }
    // Cleared on each call, since a longer text may have left bytes here.
    std::memset(buffer.get() + size, 0, simdjson::SIMDJSON_PADDING);
    return buffer.get();
}

SimdJsonThreadParsers& SimdJsonThreadParsers::here()
{
    thread_local SimdJsonThreadParsers parsers;
    return parsers;
}

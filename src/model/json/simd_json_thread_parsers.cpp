#include "model/json/simd_json_thread_parsers.h"

#include <algorithm>

bool SimdJsonThreadParsers::ready(simdjson::dom::parser& parser, std::size_t size)
{
    // The depth is set once; the capacity grows with the largest text met.
    return parser.max_depth() == kMaxDepth
        || parser.allocate(std::max(parser.capacity(), size), kMaxDepth) == simdjson::SUCCESS;
}

SimdJsonThreadParsers& SimdJsonThreadParsers::here()
{
    thread_local SimdJsonThreadParsers parsers;
    return parsers;
}

#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

// What the box can hold. The writer refuses anything the reader would refuse
// or give back changed, so that nothing accepted can make the file unreadable.
namespace BoxLimits {

// Lists, maps and records nest at most this deep: the top value of a frame
// is at depth 0, and a value at depth kMaxDepth is refused.
constexpr int kMaxDepth = 64;

// A stored date-time holds at most this many milliseconds either side of
// the epoch.
constexpr double kMaxMillis = 8640000000000000.0;

// The integer that a stored integer (an 8-byte double) reads back as:
// truncated towards zero; 2^63, which a double holds for the largest 64-bit
// integers, reads as the largest one. Nothing when no 64-bit integer is near.
inline std::optional<qint64> integerOf(double stored)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (stored == kTwoTo63)
        return std::numeric_limits<qint64>::max();
    if (!(stored >= -kTwoTo63 && stored < kTwoTo63))
        return std::nullopt;
    return qint64(stored);
}

// Whether an integer reads back unchanged: every integer up to 2^53 does,
// larger ones only when a double holds them exactly.
inline bool keepsInteger(qint64 value)
{
    return integerOf(double(value)) == value;
}

} // namespace BoxLimits

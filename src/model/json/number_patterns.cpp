#include "model/json/number_patterns.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kBlockBytes = 64;
constexpr int kRunOfDigits = 20;

// One bit per byte of a block, the first byte the lowest bit.
struct BlockClasses {
    quint64 digits = 0;
    quint64 exponents = 0; // 'e' or 'E'
    quint64 signs = 0;
    quint64 quotes = 0;
    quint64 backslashes = 0;
};

BlockClasses classify(const char* block)
{
    BlockClasses classes;
#if defined(__SSE2__)
    const auto equal = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    for (int i = 0; i < kBlockBytes / 16; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        // '0'..'9' moved to the lowest ten signed bytes.
        const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(char('0' + 128)));
        const __m128i digits = _mm_cmplt_epi8(shifted, _mm_set1_epi8(char(-128 + 10)));
        const __m128i exponents = equal(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'e');
        const __m128i signs = _mm_or_si128(equal(bytes, '+'), equal(bytes, '-'));
        const int shift = 16 * i;
        const auto bits = [shift](__m128i mask) { return quint64(quint16(_mm_movemask_epi8(mask))) << shift; };
        classes.digits |= bits(digits);
        classes.exponents |= bits(exponents);
        classes.signs |= bits(signs);
        classes.quotes |= bits(equal(bytes, '"'));
        classes.backslashes |= bits(equal(bytes, '\\'));
    }
#else
    for (int i = 0; i < kBlockBytes; ++i) {
        const char c = block[i];
        const quint64 bit = quint64(1) << i;
        if (c >= '0' && c <= '9')
            classes.digits |= bit;
        else if (c == 'e' || c == 'E')
            classes.exponents |= bit;
        else if (c == '+' || c == '-')
            classes.signs |= bit;
        else if (c == '"')
            classes.quotes |= bit;
        else if (c == '\\')
            classes.backslashes |= bit;
    }
#endif
    return classes;
}

// The bytes of the block escaped by a backslash; `escapeFirst` says whether
// the block before ended with an escaping backslash, and becomes whether
// this one does. Backslashes are rare, so their runs are walked byte by byte.
quint64 escapedBytes(quint64 backslashes, bool& escapeFirst)
{
    if (backslashes == 0 && !escapeFirst)
        return 0;
    quint64 escaped = 0;
    bool escapeNext = escapeFirst;
    for (int i = 0; i < kBlockBytes; ++i) {
        const quint64 bit = quint64(1) << i;
        if (escapeNext) {
            escaped |= bit;
            escapeNext = false;
        } else if (backslashes & bit) {
            escapeNext = true;
        }
    }
    escapeFirst = escapeNext;
    return escaped;
}

// Each byte's bit set when an odd number of quotes stand at or before it:
// inside a text, its opening quote included.
quint64 prefixParity(quint64 quotes)
{
    quint64 parity = quotes;
    for (int shift = 1; shift < kBlockBytes; shift *= 2)
        parity ^= parity << shift;
    return parity;
}

// The bits of a block seen `n` bytes further on, the next block's first
// bytes coming in at the top.
quint64 bytesAhead(quint64 block, quint64 next, int n)
{
    return (block >> n) | (next << (kBlockBytes - n));
}

// A run of 20 digits starting within the block, as far as the block goes.
bool holdsDigitRun(quint64 digits)
{
    const quint64 two = digits & (digits >> 1);
    const quint64 four = two & (two >> 2);
    const quint64 eight = four & (four >> 4);
    const quint64 sixteen = eight & (eight >> 8);
    return (sixteen & (four >> 16)) != 0;
}

// An exponent sign of three digits that sit right after it cannot be in a
// text (a quote would stand between), so only the exponents are masked.
bool holdsExponent(quint64 exponents, const BlockClasses& block, const BlockClasses& next)
{
    const quint64 d1 = bytesAhead(block.digits, next.digits, 1);
    const quint64 d2 = bytesAhead(block.digits, next.digits, 2);
    const quint64 d3 = bytesAhead(block.digits, next.digits, 3);
    const quint64 d4 = bytesAhead(block.digits, next.digits, 4);
    const quint64 s1 = bytesAhead(block.signs, next.signs, 1);
    return (exponents & ((d1 & d2 & d3) | (s1 & d2 & d3 & d4))) != 0;
}

} // namespace

bool holdsLongNumberPattern(const char* data, qsizetype size)
{
    // The last block is padded with zeros, which match nothing.
    const auto blockAt = [data, size](qsizetype at) {
        if (at + kBlockBytes <= size)
            return classify(data + at);
        char padded[kBlockBytes] = {};
        if (at < size)
            std::memcpy(padded, data + at, std::size_t(size - at));
        return classify(padded);
    };
    BlockClasses block = blockAt(0);
    bool escapeFirst = false;
    quint64 insideBefore = 0; // all ones when a text runs on from the blocks before
    int digitsBefore = 0; // the run of digits outside texts that ended the blocks before
    for (qsizetype at = 0; at < size; at += kBlockBytes) {
        const BlockClasses next = blockAt(at + kBlockBytes);
        const quint64 quotes = block.quotes & ~escapedBytes(block.backslashes, escapeFirst);
        const quint64 inside = prefixParity(quotes) ^ insideBefore;
        const quint64 digits = block.digits & ~inside;
        if (digitsBefore + std::countr_one(digits) >= kRunOfDigits || holdsDigitRun(digits)
            || holdsExponent(block.exponents & ~inside, block, next))
            return true;
        digitsBefore = digits == ~quint64(0) ? digitsBefore + kBlockBytes : std::countl_one(digits);
        insideBefore = quint64(0) - (inside >> 63);
        block = next;
    }
    return false;
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Whether sharing what is read at one place (a record's field) pays: each
// place is tried on its first reads and keeps sharing only when enough of
// them were found already read, so that a place whose values are mostly
// unique (names, references, barcodes) stops paying a look-up for nothing.
struct PlaceTrial {
    // A place is judged after this many reads: it stays when at least one
    // in kHitShare of them was a hit.
    static constexpr int kTrialReads = 64;
    static constexpr int kHitShare = 4;

    int reads = 0;
    int hits = 0;
    bool off = false;

    // Counts a miss; false once the place has proven not to pay.
    bool keepAfterMiss()
    {
        ++reads;
        off = reads >= kTrialReads && hits * kHitShare < reads;
        return !off;
    }
    void hit()
    {
        ++reads;
        ++hits;
    }
};

// A small state T for each place, found by the place's address. Open addressing over the few places one thread's
// reads meet; should they ever fill the table, the last slot takes them all.
template <class T>
class PlaceTable {
public:
    T& at(const void* key)
    {
        std::size_t i = (reinterpret_cast<std::uintptr_t>(key) >> 4) % kPlaces;
        for (std::size_t probes = 0; probes < kPlaces; ++probes, i = (i + 1) % kPlaces) {
            if (m_keys[i] == key)
                return m_places[i];
            if (!m_keys[i]) {
                m_keys[i] = key;
                return m_places[i];
            }
        }
        return m_overflow;
    }

private:
    static constexpr std::size_t kPlaces = 64;
    std::array<const void*, kPlaces> m_keys{};
    std::array<T, kPlaces> m_places{};
    T m_overflow{};
};

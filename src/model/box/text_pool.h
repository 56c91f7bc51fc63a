#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>

// Equal texts read within one build of values become one implicitly shared
// QString: a catalogue repeats its colours, sale units, category names and
// often its descriptions in every article, and each copy would otherwise be
// an allocation of its own. One pool serves one thread, and lives no longer
// than the bytes it reads: it keeps views of them as its keys.
//
// Each place texts are read from (a record's field) learns on its first
// texts whether they repeat; a place whose texts are mostly unique (names,
// references, barcodes) stops using the pool and pays nothing more for it.
class TextPool {
public:
    // The text of these UTF-8 bytes read at `place`: the pooled one when the
    // same bytes were read before, else decode(bytes), kept for the next.
    template <class Decode>
    QString text(const void* place, QByteArrayView bytes, Decode decode)
    {
        Place& at = placeOf(place);
        if (at.off || bytes.isEmpty())
            return decode(bytes);
        ++at.reads;
        if (const auto it = m_texts.constFind(bytes); it != m_texts.cend()) {
            ++at.hits;
            return it.value();
        }
        QString text = decode(bytes);
        if (at.reads >= kTrialReads && at.hits * kHitShare < at.reads)
            at.off = true;
        else if (m_texts.size() < kMaxTexts)
            m_texts.insert(bytes, text);
        return text;
    }

private:
    // A place is judged after this many texts: it stays when at least one
    // in kHitShare of them was found in the pool.
    static constexpr int kTrialReads = 64;
    static constexpr int kHitShare = 4;
    // Enough for the repeated texts of a large catalogue; past it the pool
    // only serves what it holds.
    static constexpr qsizetype kMaxTexts = 8192;
    static constexpr std::size_t kPlaces = 64;

    struct Place {
        const void* key = nullptr;
        int reads = 0;
        int hits = 0;
        bool off = false;
    };

    // Open addressing over the few places a value's records read texts
    // from; should they ever fill the table, the last slot takes them all.
    Place& placeOf(const void* key)
    {
        std::size_t i = (reinterpret_cast<std::uintptr_t>(key) >> 4) % kPlaces;
        for (std::size_t probes = 0; probes < kPlaces - 1; ++probes, i = (i + 1) % kPlaces) {
            if (m_places[i].key == key)
                return m_places[i];
            if (!m_places[i].key) {
                m_places[i].key = key;
                return m_places[i];
            }
        }
        return m_overflow;
    }

    std::array<Place, kPlaces> m_places{};
    Place m_overflow{};
    QHash<QByteArrayView, QString> m_texts;
};

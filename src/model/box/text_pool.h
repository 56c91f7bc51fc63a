#pragma once

#include "model/box/place_trial.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

// Equal texts read within one build of values become one implicitly shared
// QString: a catalogue repeats its colours, sale units, category names and
// often its descriptions in every article, and each copy would otherwise be
// an allocation of its own. One pool serves one thread, and lives no longer
// than the bytes it reads: it keeps views of them as its keys. Each place
// texts are read from decides by trial whether it uses the pool.
class TextPool {
public:
    // The text of these UTF-8 bytes read at `place`: the pooled one when the
    // same bytes were read before, else decode(bytes), kept for the next.
    template <class Decode>
    QString text(const void* place, QByteArrayView bytes, Decode decode)
    {
        PlaceTrial& trial = m_places.at(place);
        if (trial.off || bytes.isEmpty())
            return decode(bytes);
        if (const auto it = m_texts.constFind(bytes); it != m_texts.cend()) {
            trial.hit();
            return it.value();
        }
        QString text = decode(bytes);
        if (trial.keepAfterMiss() && m_texts.size() < kMaxTexts)
            m_texts.insert(bytes, text);
        return text;
    }

private:
    // Enough for the repeated texts of a large catalogue; past it the pool
    // only serves what it holds.
    static constexpr qsizetype kMaxTexts = 8192;

    PlaceTable<PlaceTrial> m_places;
    QHash<QByteArrayView, QString> m_texts;
};

#pragma once

#include "model/box/place_trial.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <typeinfo>

// Lists of nested records that repeat byte for byte within one build of
// values (the modifier groups many articles share, their options) are read
// once per thread and then copied, which shares the lists. The bytes
// decide: equal bytes read at the same nesting depth always give the same
// value, and comparing them costs far less than reading them. One memo
// serves one thread and lives no longer than the bytes it reads. Each place
// decides by trial whether it uses the memo.
class RecordMemo {
public:
    // What was read at `place` and `depth` from bytes that `ahead` starts
    // with, and how many bytes that was; nullptr when nothing was.
    template <class V>
    const V* find(const void* place, QByteArrayView ahead, int depth, qsizetype& length)
    {
        Place& at = m_places.at(place);
        if (at.trial.off)
            return nullptr;
        const Entry& entry = at.slot(ahead);
        if (entry.value && entry.depth == depth && *entry.type == typeid(V) && entry.bytes.size() <= ahead.size()
            && std::memcmp(entry.bytes.data(), ahead.data(), std::size_t(entry.bytes.size())) == 0) {
            at.trial.hit();
            length = entry.bytes.size();
            return static_cast<const V*>(entry.value.get());
        }
        return nullptr;
    }

    // Keeps what was read at `place` and `depth` from the first `length`
    // bytes of `ahead`, after find found nothing there.
    template <class V>
    void remember(const void* place, QByteArrayView ahead, qsizetype length, int depth, const V& value)
    {
        Place& at = m_places.at(place);
        if (at.trial.off || !at.trial.keepAfterMiss())
            return;
        at.slot(ahead) = Entry{ahead.first(length), depth, &typeid(V), std::make_shared<const V>(value)};
    }

private:
    // Values are told apart by their first bytes: a list's count, its first
    // record's type and id.
    static constexpr qsizetype kKeyBytes = 16;
    static constexpr std::size_t kSlots = 32;

    struct Entry {
        QByteArrayView bytes;
        int depth = 0;
        const std::type_info* type = nullptr;
        std::shared_ptr<const void> value;
    };
    struct Place {
        PlaceTrial trial;
        std::unique_ptr<std::array<Entry, kSlots>> slots;

        // By the first bytes of what is read, the same whether it was read
        // already or not.
        Entry& slot(QByteArrayView ahead)
        {
            if (!slots)
                slots = std::make_unique<std::array<Entry, kSlots>>();
            quint64 key[2] = {0, 0};
            std::memcpy(key, ahead.data(), std::size_t(std::min(ahead.size(), kKeyBytes)));
            const quint64 mixed = (key[0] ^ (key[1] * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
            return (*slots)[(mixed >> 32) % kSlots];
        }
    };

    PlaceTable<Place> m_places;
};

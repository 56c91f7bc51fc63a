#pragma once

#include "model/box/box_frames.h"
#include "model/box/box_key.h"
#include "model/box/box_value.h"
#include "model/box/deferred_value.h"

#include <memory>
#include <unordered_map>
#include <vector>

// The key table of an open box: the latest value of every key.
class KeyTable {
public:
    // The latest value of a key, the write that gave it (0: the file read at
    // opening) and the length of its frame in the file (0 while that frame
    // is not written yet).
    class Entry {
    public:
        Entry(BoxValue value, quint32 frameLength, quint64 write = 0)
            : m_value(std::move(value)), m_length(frameLength), m_write(write) {}
        // A value put already encoded, built when first read.
        Entry(std::shared_ptr<DeferredValue> deferred, quint64 write)
            : m_deferred(std::move(deferred)), m_write(write) {}

        // The value; null while it is deferred (see deferred()).
        const BoxValue& value() const { return m_value; }
        // The value left encoded in the file by opening or put encoded
        // alone; null once put as a value or when it was built at opening.
        const std::shared_ptr<DeferredValue>& deferred() const { return m_deferred; }
        quint32 frameLength() const { return m_length; }
        quint64 write() const { return m_write; }

    private:
        friend class KeyTable;
        BoxValue m_value;
        std::shared_ptr<DeferredValue> m_deferred;
        quint32 m_length = 0;
        quint64 m_write = 0;
        // While opening: the frame whose value the entry takes.
        std::size_t m_frame = 0;
    };

    const Entry* find(const BoxKey& key) const;
    void assign(const BoxKey& key, Entry entry);
    void erase(const BoxKey& key);
    // Records the frame length of the key's entry once its write is on
    // disk; false when a later write or a deletion has replaced it already.
    bool settle(const BoxKey& key, quint64 write, quint32 frameLength);
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Calls fn(entry) for every entry.
    template <typename Fn>
    void forEach(Fn fn) const
    {
        for (const auto& [key, entry] : m_map)
            fn(entry);
    }

    // Replays the frames of a data file into the empty table, in order, as
    // opening does: a value frame sets its key, a deletion frame removes it.
    // Points the frames left holding their key's value at where it is kept,
    // leaves the large ones for their first use (see Frame::isLarge), and
    // returns how many entries were replaced or removed on the way. The keys
    // are taken from the frames.
    int replay(std::vector<BoxFrames::Frame>& frames);

private:
    std::unordered_map<BoxKey, Entry, BoxKeyHash> m_map;
};

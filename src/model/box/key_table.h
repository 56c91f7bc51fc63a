#pragma once

#include "model/box/box_frames.h"
#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QHash>

#include <array>
#include <vector>

// A key with its hash, computed once.
struct HashedKey {
    BoxKey key;
    std::size_t hash = 0;

    HashedKey(BoxKey k, std::size_t h) : key(std::move(k)), hash(h) {}
    explicit HashedKey(BoxKey k) : key(std::move(k)), hash(BoxKeyHash()(key)) {}
    bool operator==(const HashedKey& other) const { return hash == other.hash && key == other.key; }
};

inline std::size_t qHash(const HashedKey& key, std::size_t seed = 0) noexcept { return key.hash ^ seed; }

// The key table of an open box: the latest value of every key, split into
// shards by the key's hash so that opening can fill the shards on several
// threads at once.
class KeyTable {
public:
    struct Entry {
        BoxValue value;
        quint32 length = 0; // of the frame that holds it
    };

    const Entry* find(const BoxKey& key) const;
    void assign(const BoxKey& key, Entry entry);
    void erase(const BoxKey& key);
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Replays the frames of a data file in order, as opening does: a value
    // frame sets its key, a deletion frame removes it. Returns how many
    // entries were replaced or removed on the way.
    int replay(std::vector<BoxFrames::Frame>& frames);

private:
    static constexpr std::size_t kShards = 16;
    using Shard = QHash<HashedKey, Entry>;

    static std::size_t shardOf(std::size_t hash) { return (hash >> 8) % kShards; }

    std::array<Shard, kShards> m_shards;
};

#pragma once

#include "model/box/box_frames.h"
#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QHash>

#include <array>
#include <limits>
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
    // The latest value of a key: held decoded (as put gave it, or once
    // read), or still encoded in the file read at opening, where it was
    // proven readable. The table keeps that file for as long as it lives.
    class Entry {
    public:
        Entry(BoxValue value, quint32 frameLength) : m_value(std::move(value)), m_length(frameLength) {}
        Entry(const char* encoded, qsizetype size, quint32 frameLength)
            : m_encoded(encoded), m_size(size), m_length(frameLength) {}

        // Decodes an encoded value on first use; throws BoxError.
        const BoxValue& value(const BoxAdapters& adapters) const;
        quint32 frameLength() const { return m_length; }

    private:
        mutable BoxValue m_value;
        mutable const char* m_encoded = nullptr; // null once decoded
        qsizetype m_size = 0;
        quint32 m_length = 0;
    };

    const Entry* find(const BoxKey& key) const;
    void assign(const BoxKey& key, Entry entry);
    void erase(const BoxKey& key);
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Replays the frames of the data file `file` in order, as opening does:
    // a value frame sets its key, a deletion frame removes it. Returns how
    // many entries were replaced or removed on the way.
    int replay(std::vector<BoxFrames::Frame>& frames, const QByteArray& file);

private:
    static constexpr std::size_t kShards = 16;
    using Shard = QHash<HashedKey, Entry>;

    static constexpr int kShardBits = 4;
    static_assert(kShards == 1u << kShardBits);

    // The top bits: each shard's own table picks buckets by the low ones.
    static std::size_t shardOf(std::size_t hash) { return hash >> (std::numeric_limits<std::size_t>::digits - kShardBits); }

    std::array<Shard, kShards> m_shards;
    // The file read at opening, where entries not read yet lie encoded.
    QByteArray m_opened;
};

#include "model/box/key_table.h"

#include "model/box/parallel_parts.h"

namespace {

// Spreading the shards over threads pays from this many frames on.
constexpr std::size_t kFramesPerThread = 1024;

} // namespace

const KeyTable::Entry* KeyTable::find(const BoxKey& key) const
{
    const HashedKey hashed(key);
    return m_shards[shardOf(hashed.hash)].find(hashed);
}

void KeyTable::assign(const BoxKey& key, Entry entry)
{
    HashedKey hashed(key);
    const std::size_t s = shardOf(hashed.hash);
    m_shards[s].insert(std::move(hashed), std::move(entry));
}

void KeyTable::erase(const BoxKey& key)
{
    const HashedKey hashed(key);
    m_shards[shardOf(hashed.hash)].erase(hashed);
}

bool KeyTable::settle(const BoxKey& key, quint64 write, quint32 frameLength)
{
    const HashedKey hashed(key);
    Entry* entry = m_shards[shardOf(hashed.hash)].find(hashed);
    if (!entry || entry->m_write != write)
        return false;
    entry->m_length = frameLength;
    return true;
}

std::size_t KeyTable::size() const
{
    std::size_t total = 0;
    for (const Shard& shard : m_shards)
        total += shard.size();
    return total;
}

std::array<std::vector<std::size_t>, KeyTable::kShards> KeyTable::byShard(const std::vector<BoxFrames::Frame>& frames)
{
    std::array<std::vector<std::size_t>, kShards> shards;
    for (std::vector<std::size_t>& shard : shards)
        shard.reserve(frames.size() / kShards + 16);
    for (std::size_t i = 0; i < frames.size(); ++i)
        shards[shardOf(frames[i].keyHash)].push_back(i);
    return shards;
}

int KeyTable::replay(std::vector<BoxFrames::Frame>& frames)
{
    // Each shard sees its own keys' frames in file order, so the outcome is
    // that of one replay in order.
    const auto shards = byShard(frames);
    std::array<int, kShards> superseded{};
    runParts(kShards, frames.size() / kFramesPerThread, [&](std::size_t s) {
        Shard& shard = m_shards[s];
        shard.reserve(shards[s].size());
        for (std::size_t i : shards[s]) {
            BoxFrames::Frame& frame = frames[i];
            HashedKey key(std::move(frame.key), frame.keyHash);
            Entry* entry = shard.find(key);
            if (entry) {
                ++superseded[s];
                if (frame.isDeletion()) {
                    shard.erase(key);
                    continue;
                }
            } else if (frame.isDeletion()) {
                continue;
            } else {
                entry = &shard.insert(std::move(key), Entry(BoxValue(), 0));
            }
            entry->m_length = frame.length;
            entry->m_frame = i;
        }
        for (auto& node : shard.nodes()) {
            Entry& entry = node.value;
            BoxFrames::Frame& frame = frames[entry.m_frame];
            frame.value = &entry.m_value;
            if (frame.isLarge())
                entry.m_deferred = std::make_shared<DeferredValue>(frame.offset, frame.length, frame.valueStart);
        }
    });
    int total = 0;
    for (int count : superseded)
        total += count;
    return total;
}

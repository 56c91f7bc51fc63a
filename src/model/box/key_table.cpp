#include "model/box/key_table.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Runs fn(0..count-1), spread over the machine's threads when it is worth it.
template <typename Fn>
void forEachPart(std::size_t count, std::size_t work, Fn fn)
{
    constexpr std::size_t kWorthAThread = 1024;
    const std::size_t threads = std::clamp<std::size_t>(work / kWorthAThread, 1,
        std::min<std::size_t>(count, std::size_t(std::max(1, QThread::idealThreadCount()))));
    std::atomic<std::size_t> next{0};
    auto run = [&]() {
        for (std::size_t part = next++; part < count; part = next++)
            fn(part);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace

const BoxValue& KeyTable::Entry::value(const BoxAdapters& adapters) const
{
    if (m_encoded) {
        m_value = BoxFrames::decodeValue(m_encoded, m_size, adapters);
        m_encoded = nullptr;
    }
    return m_value;
}

const KeyTable::Entry* KeyTable::find(const BoxKey& key) const
{
    const HashedKey hashed(key);
    const Shard& shard = m_shards[shardOf(hashed.hash)];
    auto it = shard.constFind(hashed);
    return it == shard.constEnd() ? nullptr : &it.value();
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
    m_shards[shardOf(hashed.hash)].remove(hashed);
}

std::size_t KeyTable::size() const
{
    std::size_t total = 0;
    for (const Shard& shard : m_shards)
        total += std::size_t(shard.size());
    return total;
}

int KeyTable::replay(std::vector<BoxFrames::Frame>& frames, const QByteArray& file)
{
    m_opened = file;
    const char* data = m_opened.constData();
    // Each shard sees its own keys' frames in file order, so the outcome is
    // that of one replay in order.
    std::array<int, kShards> superseded{};
    forEachPart(kShards, frames.size(), [&](std::size_t s) {
        Shard& shard = m_shards[s];
        shard.reserve(qsizetype(frames.size() / kShards + 16));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (shardOf(frames[i].keyHash) != s)
                continue;
            BoxFrames::Frame& frame = frames[i];
            HashedKey key(std::move(frame.key), frame.keyHash);
            auto it = shard.find(key);
            if (it != shard.end()) {
                ++superseded[s];
                if (frame.isDeletion())
                    shard.erase(it);
                else
                    it.value() = Entry(data + frame.valueOffset(), frame.valueSize(), frame.length);
            } else if (!frame.isDeletion()) {
                shard.emplace(std::move(key), Entry(data + frame.valueOffset(), frame.valueSize(), frame.length));
            }
        }
    });
    int total = 0;
    for (int count : superseded)
        total += count;
    return total;
}

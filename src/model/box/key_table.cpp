#include "model/box/key_table.h"

const KeyTable::Entry* KeyTable::find(const BoxKey& key) const
{
    return m_map.find(key, BoxKeyHash()(key));
}

void KeyTable::assign(const BoxKey& key, Entry entry)
{
    m_map.insert(HashedKey(key), std::move(entry));
}

void KeyTable::erase(const BoxKey& key)
{
    m_map.erase(HashedKey(key));
}

bool KeyTable::settle(const BoxKey& key, quint64 write, quint32 frameLength)
{
    Entry* entry = m_map.find(key, BoxKeyHash()(key));
    if (!entry || entry->m_write != write)
        return false;
    entry->m_length = frameLength;
    return true;
}

std::size_t KeyTable::size() const
{
    return m_map.size();
}

int KeyTable::replay(std::vector<BoxFrames::Frame>& frames)
{
    // One thread: the keys' table is filled in the frames' order, and the
    // work per frame is a probe or two.
    int superseded = 0;
    m_map.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        BoxFrames::Frame& frame = frames[i];
        HashedKey key(std::move(frame.key), frame.keyHash);
        Entry* entry = m_map.find(key);
        if (entry) {
            ++superseded;
            if (frame.isDeletion()) {
                m_map.erase(key);
                continue;
            }
        } else if (frame.isDeletion()) {
            continue;
        } else {
            entry = &m_map.insert(std::move(key), Entry(BoxValue(), 0));
        }
        entry->m_length = frame.length;
        entry->m_frame = i;
    }
    for (auto& node : m_map.nodes()) {
        Entry& entry = node.value;
        BoxFrames::Frame& frame = frames[entry.m_frame];
        frame.value = &entry.m_value;
        if (frame.isLarge())
            entry.m_deferred = std::make_shared<DeferredValue>(frame.offset, frame.length, frame.valueStart);
    }
    return superseded;
}

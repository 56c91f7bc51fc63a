/*
 * Keeps the latest entry of each key in a hash map. Opening fills it through replay; later a write
 * assigns its entry with frame length 0, and settle records the length once the append ends.
 * Nothing here locks.
 */
#include "model/box/key_table.h"

const KeyTable::Entry* KeyTable::find(const BoxKey& key) const
{
    const auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : &it->second;
}

void KeyTable::assign(const BoxKey& key, Entry entry)
{
    m_map.insert_or_assign(key, std::move(entry));
}

void KeyTable::erase(const BoxKey& key)
{
    m_map.erase(key);
}

bool KeyTable::settle(const BoxKey& key, quint64 write, quint32 frameLength)
{
    const auto it = m_map.find(key);
    if (it == m_map.end() || it->second.m_write != write)
        return false;
    it->second.m_length = frameLength;
    return true;
}

std::size_t KeyTable::size() const
{
    return m_map.size();
}

int KeyTable::replay(std::vector<BoxFrames::Frame>& frames)
{
    // Set a, set a, delete a counts 2 and leaves no entry; deleting an absent key counts nothing.
    int superseded = 0;
    m_map.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        BoxFrames::Frame& frame = frames[i];
        auto it = m_map.find(frame.key);
        if (it != m_map.end()) {
            ++superseded;
            if (frame.isDeletion()) {
                m_map.erase(it);
                continue;
            }
        } else if (frame.isDeletion()) {
            continue;
        } else {
            it = m_map.emplace(std::move(frame.key), Entry(BoxValue(), 0)).first;
        }
        it->second.m_length = frame.length;
        it->second.m_frame = i;
    }
    // Waits for the loop above, when m_frame names each key's last frame. The pointers survive
    // rehashing, as unordered_map never moves its elements, but not the erasing of their entry.
    for (auto& [key, entry] : m_map) {
        BoxFrames::Frame& frame = frames[entry.m_frame];
        frame.value = &entry.m_value;
        if (frame.isLarge())
            entry.m_deferred = std::make_shared<DeferredValue>(frame.offset, frame.length, frame.valueStart);
    }
    return superseded;
}

#pragma once

#include "model/box/box_key.h"

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

// A key with its hash, computed once.
struct HashedKey {
    BoxKey key;
    std::size_t hash = 0;

    HashedKey(BoxKey&& k, std::size_t h) : key(std::move(k)), hash(h) {}
    explicit HashedKey(BoxKey k) : key(std::move(k)), hash(BoxKeyHash()(key)) {}
    bool operator==(const HashedKey& other) const { return hash == other.hash && key == other.key; }
};

// Keys and their values side by side in one array, in the order they came
// (an erased one's place taken by the last), found through a small table of
// indexes probed in a line. A box reads its keys in about the order it
// wrote them, so the values it reads one after another lie one after
// another too; and a probe touches no key but the one it finds, nearly
// always.
template <class V>
class FlatKeyMap {
public:
    struct Node {
        HashedKey key;
        V value;
    };

    V* find(const HashedKey& key) { return find(key.key, key.hash); }
    const V* find(const HashedKey& key) const { return const_cast<FlatKeyMap*>(this)->find(key.key, key.hash); }
    // The same for a key whose hash is known, without copying the key.
    V* find(const BoxKey& key, std::size_t hash) { return nodeAt(slotOf(key, hash)); }
    const V* find(const BoxKey& key, std::size_t hash) const { return const_cast<FlatKeyMap*>(this)->find(key, hash); }

    // Sets the key's value, adding the key when it is new.
    V& insert(HashedKey key, V value)
    {
        if (V* found = find(key)) {
            *found = std::move(value);
            return *found;
        }
        fitSlots(m_nodes.size() + 1);
        m_nodes.push_back(Node{std::move(key), std::move(value)});
        place(m_nodes.size() - 1);
        return m_nodes.back().value;
    }

    // False when the key was not there.
    bool erase(const HashedKey& key)
    {
        const std::size_t slot = slotOf(key);
        if (slot == kNone)
            return false;
        const std::size_t node = m_slots[slot].node - 1;
        removeSlot(slot);
        const std::size_t last = m_nodes.size() - 1;
        if (node != last) {
            m_slots[slotOf(m_nodes[last].key)].node = quint32(node + 1);
            m_nodes[node] = std::move(m_nodes[last]);
        }
        m_nodes.pop_back();
        return true;
    }

    // Room for `count` keys without growing again.
    void reserve(std::size_t count)
    {
        m_nodes.reserve(count);
        fitSlots(count);
    }

    std::size_t size() const { return m_nodes.size(); }
    std::vector<Node>& nodes() { return m_nodes; }
    const std::vector<Node>& nodes() const { return m_nodes; }

private:
    // node: the node's index + 1, 0 for an empty slot; tag: the low bits of
    // its key's hash, which also pick its first slot.
    struct Slot {
        quint32 node = 0;
        quint32 tag = 0;
    };
    static constexpr std::size_t kNone = ~std::size_t(0);

    // At most two thirds of the slots in use: a probe still reads a line or
    // two of slots, from a table half the size it would be at one half.
    void fitSlots(std::size_t count)
    {
        const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(8, count + count / 2));
        if (wanted <= m_slots.size())
            return;
        m_slots.assign(wanted, Slot{});
        m_mask = wanted - 1;
        for (std::size_t i = 0; i < m_nodes.size(); ++i)
            place(i);
    }

    static quint32 tagOf(const HashedKey& key) { return quint32(key.hash); }

    std::size_t slotOf(const HashedKey& key) const { return slotOf(key.key, key.hash); }
    std::size_t slotOf(const BoxKey& key, std::size_t hash) const
    {
        if (m_slots.empty())
            return kNone;
        const quint32 tag = quint32(hash);
        for (std::size_t i = tag & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.node == 0)
                return kNone;
            if (slot.tag == tag) {
                const HashedKey& found = m_nodes[slot.node - 1].key;
                if (found.hash == hash && found.key == key)
                    return i;
            }
        }
    }
    V* nodeAt(std::size_t slot) { return slot == kNone ? nullptr : &m_nodes[m_slots[slot].node - 1].value; }

    void place(std::size_t node)
    {
        const quint32 tag = tagOf(m_nodes[node].key);
        std::size_t i = tag & m_mask;
        while (m_slots[i].node != 0)
            i = (i + 1) & m_mask;
        m_slots[i] = Slot{quint32(node + 1), tag};
    }

    // Empties a slot and moves back the ones after it that would otherwise
    // no longer be found from their first slot.
    void removeSlot(std::size_t hole)
    {
        for (std::size_t i = (hole + 1) & m_mask; m_slots[i].node != 0; i = (i + 1) & m_mask) {
            const std::size_t home = m_slots[i].tag & m_mask;
            // Stays when its first slot lies after the hole, up to where it is.
            const bool stays = hole < i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (!stays) {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot{};
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::vector<Node> m_nodes;
};

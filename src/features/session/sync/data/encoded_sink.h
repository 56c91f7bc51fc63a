#pragma once

#include "model/box/box_type_bytes.h"

#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

// A growing buffer of the store's value encoding, written value by value
// as BoxWriter writes the same values: little-endian, integers as doubles,
// texts as their length and UTF-8 bytes. Each write checks the room once:
// a catalogue writes millions of small values.
class EncodedSink {
public:
    void reserve(std::size_t size)
    {
        if (size > m_capacity)
            grow(size - m_size);
    }
    std::size_t size() const { return m_size; }
    const char* data() const { return m_bytes.get(); }

    Q_ALWAYS_INLINE void byte(quint8 v)
    {
        char* at = room(1);
        *at = char(v);
    }
    Q_ALWAYS_INLINE void uint32(quint32 v) { littleEndian(room(4), v); }
    void patchUint32(std::size_t at, quint32 v) { littleEndian(m_bytes.get() + at, v); }

    Q_ALWAYS_INLINE void null() { byte(TypeByte::Null); }
    // Only integers a double holds exactly: the caller keeps to ±2^53.
    Q_ALWAYS_INLINE void integer(qint64 v) { typed(TypeByte::Int, double(v)); }
    Q_ALWAYS_INLINE void real(double v) { typed(TypeByte::Double, v); }
    Q_ALWAYS_INLINE void boolean(bool v)
    {
        char* at = room(2);
        at[0] = char(TypeByte::Bool);
        at[1] = char(v ? 1 : 0);
    }
    // Valid UTF-8 only: the store writes a text's UTF-8 form.
    Q_ALWAYS_INLINE void text(std::string_view utf8)
    {
        char* at = room(5 + utf8.size());
        at[0] = char(TypeByte::Text);
        littleEndian(at + 1, quint32(utf8.size()));
        if (!utf8.empty())
            std::memcpy(at + 5, utf8.data(), utf8.size());
    }
    // A list's head; its count is patched at the place returned.
    std::size_t listHead()
    {
        byte(TypeByte::List);
        const std::size_t at = m_size;
        uint32(0);
        return at;
    }

private:
    // `n` bytes more at the end, to be written.
    Q_ALWAYS_INLINE char* room(std::size_t n)
    {
        if (m_size + n > m_capacity) [[unlikely]]
            grow(n);
        char* at = m_bytes.get() + m_size;
        m_size += n;
        return at;
    }
    void grow(std::size_t n)
    {
        const std::size_t capacity = std::max(m_size + n, 2 * m_capacity + 256);
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0)
            std::memcpy(bytes.get(), m_bytes.get(), m_size);
        m_bytes = std::move(bytes);
        m_capacity = capacity;
    }
    Q_ALWAYS_INLINE void typed(quint8 type, double v)
    {
        char* at = room(9);
        at[0] = char(type);
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        littleEndian(at + 1, bits);
    }
    template <class T>
    static void littleEndian(char* at, T v)
    {
        qToLittleEndian(v, at);
    }

    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

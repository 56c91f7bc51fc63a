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
        copy(at + 5, utf8.data(), utf8.size());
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
    // Most texts are short: copied by two overlapping words each way
    // rather than through a call.
    static Q_ALWAYS_INLINE void copy(char* to, const char* from, std::size_t n)
    {
        const auto words = [to, from, n]<class Word>(Word) {
            Word first, last;
            std::memcpy(&first, from, sizeof first);
            std::memcpy(&last, from + n - sizeof last, sizeof last);
            std::memcpy(to, &first, sizeof first);
            std::memcpy(to + n - sizeof last, &last, sizeof last);
        };
        if (n > 16)
            std::memcpy(to, from, n);
        else if (n >= 8)
            words(quint64());
        else if (n >= 4)
            words(quint32());
        else {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        }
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

#pragma once

#include "model/box/box_type_bytes.h"

#include <QtEndian>

#include <cstring>
#include <string>
#include <string_view>

// A growing buffer of the store's value encoding, written value by value
// as BoxWriter writes the same values: little-endian, integers as doubles,
// texts as their length and UTF-8 bytes.
class EncodedSink {
public:
    void reserve(std::size_t size) { m_bytes.reserve(size); }
    std::size_t size() const { return m_bytes.size(); }
    const std::string& bytes() const { return m_bytes; }

    void byte(quint8 v) { m_bytes.push_back(char(v)); }
    void uint32(quint32 v)
    {
        const quint32 le = qToLittleEndian(v);
        m_bytes.append(reinterpret_cast<const char*>(&le), 4);
    }
    void patchUint32(std::size_t at, quint32 v) { qToLittleEndian(v, m_bytes.data() + at); }

    void null() { byte(TypeByte::Null); }
    // Only integers a double holds exactly: the caller keeps to ±2^53.
    void integer(qint64 v)
    {
        byte(TypeByte::Int);
        doubleBits(double(v));
    }
    void real(double v)
    {
        byte(TypeByte::Double);
        doubleBits(v);
    }
    void boolean(bool v)
    {
        byte(TypeByte::Bool);
        byte(v ? 1 : 0);
    }
    // Valid UTF-8 only: the store writes a text's UTF-8 form.
    void text(std::string_view utf8)
    {
        byte(TypeByte::Text);
        uint32(quint32(utf8.size()));
        m_bytes.append(utf8);
    }
    // A list's head; its count is patched at the place returned.
    std::size_t listHead()
    {
        byte(TypeByte::List);
        const std::size_t at = m_bytes.size();
        uint32(0);
        return at;
    }

private:
    void doubleBits(double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        bits = qToLittleEndian(bits);
        m_bytes.append(reinterpret_cast<const char*>(&bits), 8);
    }

    std::string m_bytes;
};

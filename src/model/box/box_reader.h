#pragma once

#include "model/box/box_key.h"
#include "model/box/box_limits.h"
#include "model/box/box_value.h"
#include "model/box/box_value_shape.h"

#include <QStringDecoder>
#include <QtEndian>

#include <cstring>
#include <type_traits>
#include <utility>

class BoxAdapters;

// Decodes keys and values from a span of bytes. Every count and length is
// checked against the bytes left before anything is allocated, so a damaged
// or hostile frame ends in a BoxError, never in a crash or a huge allocation.
class BoxReader {
public:
    // `depth`: how deeply the bytes' first value is nested in its frame's.
    BoxReader(const char* data, qsizetype size, const BoxAdapters& adapters, int depth = 0);

    qsizetype remaining() const { return m_end - m_pos; }
    qsizetype position() const { return m_pos - m_begin; }

    quint8 readByte()
    {
        require(1);
        return quint8(*m_pos++);
    }
    quint32 readUint32()
    {
        require(4);
        const quint32 v = qFromLittleEndian<quint32>(m_pos);
        m_pos += 4;
        return v;
    }
    double readDouble()
    {
        require(8);
        const quint64 bits = qFromLittleEndian<quint64>(m_pos);
        m_pos += 8;
        double v = 0;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // A length, then that many UTF-8 bytes; invalid UTF-8 is an error.
    QString readTextBody();
    BoxKey readKey();
    BoxValue readValue();
    // Runs every check of readValue, failing alike, without building the
    // value: what opening does to prove a value readable.
    BoxValueShape checkValue();

    const BoxAdapters& adapters() const { return m_adapters; }

    // Reading a value piece by piece, straight into what it is read for:
    // its type byte (refused past the nesting limit, as for any value), then
    // either its payload through one of the readers below or the rest of it
    // through readValueOfType, with exactly readValue's checks.
    quint8 readTypeByte()
    {
        if (m_depth >= kMaxDepth)
            nestedTooDeeply();
        return readByte();
    }
    BoxValue readValueOfType(quint8 type);
    qint64 readIntegerPayload() { return readInteger(); }
    QString readTextPayload();
    QDateTime readDateTimePayload(quint8 type);
    // The count of a list of values.
    quint32 readListCount() { return readCount(1); }
    // One nesting level down, for the elements of a list or the fields of a
    // record read piece by piece.
    class Nested {
    public:
        explicit Nested(BoxReader& reader) : m_depth(reader.m_depth) { ++m_depth; }
        ~Nested() { --m_depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        int& m_depth;
    };

private:
    template <bool Build>
    using Result = std::conditional_t<Build, BoxValue, BoxValueShape>;

    template <bool Build>
    Result<Build> read();
    template <bool Build>
    Result<Build> readOfType(quint8 type);
    // Lists, maps, references and records, one nesting level down.
    template <bool Build>
    Result<Build> readNested(quint8 type);
    template <bool Build>
    Result<Build> readRecord(quint8 typeByte);
    template <bool Build, class ReadOne>
    auto readElements(quint32 n, ReadOne readOne);
    // Keys and texts are checked alike; a checked one comes back empty.
    template <bool Build>
    BoxKey readKeyAs();
    template <bool Build>
    QString readUtf8(qsizetype bytes);
    void require(qsizetype bytes) const
    {
        if (bytes < 0 || remaining() < bytes)
            notEnoughBytes();
    }
    [[noreturn]] static void notEnoughBytes();
    [[noreturn]] static void unsupportedKeyType();
    const BoxAdapter* recordAdapter(quint8 typeByte) const;
    [[noreturn]] static void nestedTooDeeply();
    static constexpr int kMaxDepth = BoxLimits::kMaxDepth;
    // A count of elements each at least elementSize bytes long.
    quint32 readCount(qsizetype elementSize);
    // The next n bytes, in place.
    QByteArrayView readBytes(qsizetype n);
    qint64 readInteger();
    // A date-time's milliseconds and UTC flag, checked.
    std::pair<qint64, bool> readDateTimeParts(bool withUtcFlag);

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    const BoxAdapters& m_adapters;
    int m_depth = 0;
    // A leading U+FEFF is part of the text, not a byte-order mark to drop.
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

#pragma once

#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QStringDecoder>

class BoxAdapters;

// Decodes keys and values from a span of bytes. Every count and length is
// checked against the bytes left before anything is allocated, so a damaged
// or hostile frame ends in a BoxError, never in a crash or a huge allocation.
class BoxReader {
public:
    BoxReader(const char* data, qsizetype size, const BoxAdapters& adapters);

    qsizetype remaining() const { return m_end - m_pos; }
    qsizetype position() const { return m_pos - m_begin; }

    quint8 readByte();
    quint32 readUint32();
    double readDouble();
    // A length, then that many UTF-8 bytes; invalid UTF-8 is an error.
    QString readTextBody();
    BoxKey readKey();
    BoxValue readValue();

private:
    void require(qsizetype bytes) const;
    // A count of elements each at least elementSize bytes long.
    quint32 readCount(qsizetype elementSize);
    QString readUtf8(qsizetype bytes);
    QDateTime readDateTime(bool withUtcFlag);
    BoxValue readRecord(quint8 typeByte);

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    const BoxAdapters& m_adapters;
    int m_depth = 0;
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

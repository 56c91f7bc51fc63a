#pragma once

#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QByteArray>
#include <QStringEncoder>

class BoxAdapters;

// Encodes keys and values into a growing buffer (little-endian). A value
// the reader would refuse or give back changed is refused with a BoxError:
// an integer a double cannot hold, a text that is not valid Unicode, a
// date-time out of range, nesting past the limit.
class BoxWriter {
public:
    explicit BoxWriter(const BoxAdapters& adapters);

    void writeByte(quint8 v) { m_buffer.append(char(v)); }
    void writeUint32(quint32 v);
    void writeDouble(double v);
    // A length, then the UTF-8 bytes (no type byte).
    void writeTextBody(const QString& text);
    // Refuses a text key longer than 255 UTF-8 bytes.
    void writeKey(const BoxKey& key);
    // The type byte, then the payload.
    void writeValue(const BoxValue& value);
    // Bytes written by another writer's writeValue, taken as they are.
    void writeEncoded(const QByteArray& encoded) { m_buffer.append(encoded); }
    void reserve(qsizetype size) { m_buffer.reserve(size); }

    qsizetype size() const { return m_buffer.size(); }
    void patchUint32(qsizetype at, quint32 v);
    // Drops everything written from `size` on.
    void truncate(qsizetype size) { m_buffer.truncate(size); }
    const QByteArray& buffer() const { return m_buffer; }
    QByteArray take() { return std::move(m_buffer); }

private:
    // Appends the UTF-8 form of the text; returns its length in bytes.
    qsizetype appendUtf8(QStringView text);
    void writeCount(qsizetype count);
    void writeInteger(qint64 v);
    void writeDateTime(const QDateTime& time);
    void writeLatin1(const QString& text, const char* what);
    void writeNested(const BoxValue& value);
    void writeRecord(const BoxRecord& record);

    const BoxAdapters& m_adapters;
    QByteArray m_buffer;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    int m_depth = 0;
};

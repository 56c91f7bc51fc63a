#pragma once

#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QByteArray>

class BoxAdapters;

// Encodes keys and values into a growing buffer (little-endian).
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

    qsizetype size() const { return m_buffer.size(); }
    void patchUint32(qsizetype at, quint32 v);
    const QByteArray& buffer() const { return m_buffer; }
    QByteArray take() { return std::move(m_buffer); }

private:
    void writeList(const BoxValue::List& list);
    void writeRecord(const BoxRecord& record);

    const BoxAdapters& m_adapters;
    QByteArray m_buffer;
};

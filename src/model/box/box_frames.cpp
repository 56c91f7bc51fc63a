#include "model/box/box_frames.h"

#include "model/box/box_reader.h"
#include "model/box/box_writer.h"

#include <QtEndian>

#include <zlib.h>

namespace BoxFrames {

quint32 crc32Of(const char* data, qsizetype size)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt chunk = uInt(std::min<qsizetype>(size, 1 << 30));
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return quint32(crc);
}

quint32 append(BoxWriter& writer, const BoxKey& key, const BoxValue* value)
{
    const qsizetype start = writer.size();
    writer.writeUint32(0);
    writer.writeKey(key);
    if (value)
        writer.writeValue(*value);
    const quint32 length = quint32(writer.size() - start + 4);
    writer.patchUint32(start, length);
    writer.writeUint32(crc32Of(writer.buffer().constData() + start, length - 4));
    return length;
}

qint64 scan(const QByteArray& file, const BoxAdapters& adapters, const std::function<void(Frame&&)>& onFrame)
{
    const char* data = file.constData();
    const qint64 size = file.size();
    qint64 p = 0;
    while (p < size) {
        if (size - p < 4)
            return p;
        const quint32 length = qFromLittleEndian<quint32>(data + p);
        if (length < kMinFrameLength || qint64(length) - 4 > size - p - 4)
            return p;
        const quint32 stored = qFromLittleEndian<quint32>(data + p + length - 4);
        if (crc32Of(data + p, length - 4) != stored)
            return p;

        BoxReader reader(data + p + 4, length - kMinFrameLength, adapters);
        Frame frame{reader.readKey(), std::nullopt, p, length};
        if (reader.remaining() > 0)
            frame.value = reader.readValue();
        onFrame(std::move(frame));
        p += length;
    }
    return -1;
}

} // namespace BoxFrames

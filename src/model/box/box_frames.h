#pragma once

#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QByteArray>

#include <optional>
#include <vector>

class BoxAdapters;
class BoxWriter;

// The frame layout: length (u32), key, value (absent in a deletion),
// CRC-32 of everything before it.
namespace BoxFrames {

constexpr qsizetype kMinFrameLength = 8;

quint32 crc32Of(const char* data, qsizetype size);

// Appends one frame; value == nullptr gives a deletion frame. Returns the
// frame's length.
quint32 append(BoxWriter& writer, const BoxKey& key, const BoxValue* value);

struct Frame {
    BoxKey key;
    std::optional<BoxValue> value; // empty: a deletion
    qint64 offset = 0;
    quint32 length = 0;
};

struct Scan {
    std::vector<Frame> frames; // the good frames, in file order
    qint64 badOffset = -1; // where the first bad frame starts; -1: none
};

// Decodes the frames of a whole data file. Decoding stops at the first bad
// frame (torn, or failing its checksum). A frame whose checksum matches but
// whose content cannot be decoded throws BoxError.
Scan scan(const QByteArray& file, const BoxAdapters& adapters);

} // namespace BoxFrames

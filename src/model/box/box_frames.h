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
    std::size_t keyHash = 0; // BoxKeyHash of the key
    qint64 offset = 0;
    quint32 length = 0;
    // Where the value's encoding starts, from the frame's start; 0 for a
    // deletion. The value runs at most to the checksum.
    quint32 valueStart = 0;

    bool isDeletion() const { return valueStart == 0; }
    qsizetype valueOffset() const { return qsizetype(offset) + valueStart; }
    qsizetype valueSize() const { return qsizetype(length) - 4 - valueStart; }
};

struct Scan {
    std::vector<Frame> frames; // the good frames, in file order
    qint64 badOffset = -1; // where the first bad frame starts; -1: none
};

// Checks the frames of a whole data file: lengths, checksums, keys, and that
// every value decodes. Checking stops at the first bad frame (torn, or
// failing its checksum). A frame whose checksum matches but whose content
// cannot be decoded throws BoxError. Values are proven readable here but
// left encoded: they are decoded when first read.
Scan scan(const QByteArray& file, const BoxAdapters& adapters);

// Decodes the value that starts at `data`; throws BoxError.
BoxValue decodeValue(const char* data, qsizetype size, const BoxAdapters& adapters);

} // namespace BoxFrames

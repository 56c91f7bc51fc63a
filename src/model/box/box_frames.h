#pragma once

#include "model/box/box_key.h"
#include "model/box/box_value.h"

#include <QByteArray>

#include <exception>
#include <vector>

class BoxAdapters;
class BoxWriter;

// The frame layout: length (u32), key, value (absent in a deletion),
// CRC-32 of everything before it.
namespace BoxFrames {

constexpr qsizetype kMinFrameLength = 8;

quint32 crc32Of(const char* data, qsizetype size);

// Appends one frame; value == nullptr gives a deletion frame. Returns the
// frame's length. Throws BoxError for a value or key the box cannot hold,
// leaving the writer's buffer as it was.
quint32 append(BoxWriter& writer, const BoxKey& key, const BoxValue* value);
// Appends one value frame whose value is already encoded (by writeValue
// with the same adapters): its bytes are not built again.
quint32 appendEncoded(BoxWriter& writer, const BoxKey& key, const QByteArray& encodedValue);

// Values of at least this many bytes are not built at opening: the first
// screen needs the session's few small values, not the catalogue.
constexpr qsizetype kDeferredValueBytes = 256 * 1024;

struct Frame {
    BoxKey key;
    qint64 offset = 0;
    quint32 length = 0;
    // Where the value's encoding starts, from the frame's start; 0 for a
    // deletion. The value runs at most to the checksum.
    quint32 valueStart = 0;
    // Where the value of the latest frame of its key is kept (set by the
    // replay); null for a frame a later one superseded.
    BoxValue* value = nullptr;

    bool isDeletion() const { return valueStart == 0; }
    bool isLive() const { return value != nullptr; }
    // A value too large to build at opening: left for its first use when
    // live, never read when superseded.
    bool isLarge() const { return !isDeletion() && valueSize() >= kDeferredValueBytes; }
    qsizetype valueOffset() const { return qsizetype(offset) + valueStart; }
    qsizetype valueSize() const { return qsizetype(length) - 4 - valueStart; }
};

struct Scan {
    std::vector<Frame> frames; // the good frames, in file order
    qint64 badOffset = -1; // where the first bad frame starts; -1: none
    // The key of the frame after the good ones could not be read although
    // its checksum holds: the opening fails unless a value before it does.
    std::exception_ptr keyError;
};

// Reads the frame boundaries, checksums and keys of a whole data file, up
// to the first bad frame (torn, failing its checksum, or with a key that
// cannot be read).
Scan scan(const QByteArray& file);

// Proves the values of the scanned frames readable: builds the value of
// each live frame where the replay points it to and checks the others,
// except the large ones. Throws the BoxError of the earliest frame that
// cannot be read, the scan's key error included.
void decodeValues(const QByteArray& file, Scan& scan, const BoxAdapters& adapters);

// Builds a value from its encoding alone (a value put encoded, before its
// frame is written).
BoxValue buildValue(const char* data, qsizetype size, const BoxAdapters& adapters);

// Builds the value of a whole frame read back from the file, whose value
// starts `valueStart` bytes in, once its checksum is proven: a frame that no
// longer matches its checksum fails with that error, whatever its value
// holds.
BoxValue buildFrameValue(const QByteArray& frame, qsizetype valueStart, const BoxAdapters& adapters);

} // namespace BoxFrames

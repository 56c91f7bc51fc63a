#pragma once

#include "model/box/box_value.h"

#include <cstddef>

class BoxAdapters;
class BoxReader;
class FrameChecksum;

namespace BoxFrames {

// Builds the `count` elements of the list whose count `reader` has just read
// from the `size` bytes at `data`, on up to `threads` threads: one thread
// skims the elements in order to find where each ends, while the others
// build the elements already found, each sharing what it reads with its
// own other reads (see SharedReads). The earliest element that fails to
// build gives the error reading in order would give. The skimming thread
// takes the bytes into `checksum` (when given) just ahead of itself.
BoxValue buildListInParts(BoxReader& reader, quint32 count, const char* data, qsizetype size,
    const BoxAdapters& adapters, std::size_t threads, FrameChecksum* checksum = nullptr);

} // namespace BoxFrames

#include "model/box/box_frames.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_reader.h"
#include "model/box/box_type_bytes.h"
#include "model/box/box_writer.h"
#include "model/box/parallel_parts.h"

#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include <isa-l/crc.h>

namespace BoxFrames {

quint32 crc32Of(const char* data, qsizetype size)
{
    // zlib's CRC-32; ISA-L computes it with carry-less multiplication, which
    // keeps its speed on short frames where zlib's does not.
    return ::crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(data), quint64(std::max<qsizetype>(size, 0)));
}

namespace {

template <typename WriteValue>
quint32 appendFrame(BoxWriter& writer, const BoxKey& key, WriteValue writeValue)
{
    const qsizetype start = writer.size();
    try {
        writer.writeUint32(0);
        writer.writeKey(key);
        writeValue();
        const qsizetype length = writer.size() - start + 4;
        if (length > qsizetype(0xFFFFFFFFu))
            throw BoxError(QStringLiteral("Cannot write a frame longer than 4294967295 bytes."));
        writer.patchUint32(start, quint32(length));
        writer.writeUint32(crc32Of(writer.buffer().constData() + start, length - 4));
        return quint32(length);
    } catch (...) {
        writer.truncate(start);
        throw;
    }
}

} // namespace

quint32 append(BoxWriter& writer, const BoxKey& key, const BoxValue* value)
{
    return appendFrame(writer, key, [&] {
        if (value)
            writer.writeValue(*value);
    });
}

quint32 appendEncoded(BoxWriter& writer, const BoxKey& key, const QByteArray& encodedValue)
{
    if (encodedValue.isEmpty())
        throw BoxError(QStringLiteral("Cannot write an empty encoded value."));
    writer.reserve(writer.size() + encodedValue.size() + 4 + 2 + 255 + 4);
    return appendFrame(writer, key, [&] { writer.writeEncoded(encodedValue); });
}

namespace {

constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();
// Building values: worth a thread from this many bytes of the file on.
constexpr qint64 kValueBytesPerThread = 1 << 18;
constexpr std::size_t kFramesPerPart = 256;

// Splits frames 0..count-1 into parts of consecutive frames, runs
// check(i, state) for each on up to `threads` threads, each with a State of
// its own, and returns the first frame for which check returned false
// (kNoStop: none). A part stops at its first failure; an earlier part's
// failure decides.
template <typename State, typename Check>
std::size_t firstFailureWith(std::size_t count, std::size_t threads, Check check)
{
    const std::size_t parts = (count + kFramesPerPart - 1) / kFramesPerPart;
    std::vector<std::size_t> failedAt(parts, kNoStop);
    runPartsWith<State>(parts, threads, [&](std::size_t part, State& state) {
        const std::size_t end = std::min(count, (part + 1) * kFramesPerPart);
        for (std::size_t i = part * kFramesPerPart; i < end; ++i) {
            if (!check(i, state)) {
                failedAt[part] = i;
                return;
            }
        }
    });
    for (std::size_t at : failedAt) {
        if (at != kNoStop)
            return at;
    }
    return kNoStop;
}

} // namespace

BoxValue buildValue(const char* data, qsizetype size, const BoxAdapters& adapters)
{
    return BoxReader(data, size, adapters).readValue();
}

BoxValue buildFrameValue(const QByteArray& frame, qsizetype valueStart, const BoxAdapters& adapters)
{
    const char* data = frame.constData();
    const qsizetype content = frame.size() - 4;
    // Only bytes that are what was written decide what the value is.
    if (crc32Of(data, content) != qFromLittleEndian<quint32>(data + content))
        throw BoxError(QStringLiteral("Stored value no longer matches its checksum."));
    return buildValue(data + valueStart, content - valueStart, adapters);
}

Scan scan(const QByteArray& file)
{
    static const BoxAdapters noAdapters;
    const char* data = file.constData();
    const qint64 size = file.size();
    Scan result;
    std::vector<Frame>& frames = result.frames;

    // The boundaries come from the length fields alone; a frame that does
    // not fit ends the log. Checksums and keys are then checked in parts,
    // on a second thread for a file large enough to be worth one.
    // The frames are made once their count is known: growing a vector of
    // them would move every key it holds again and again.
    qint64 tornOffset = -1;
    std::vector<std::pair<qint64, quint32>> bounds;
    for (qint64 p = 0; p < size;) {
        const quint32 length = size - p >= 4 ? qFromLittleEndian<quint32>(data + p) : 0;
        if (length < kMinFrameLength || qint64(length) > size - p) {
            tornOffset = p;
            break;
        }
        bounds.emplace_back(p, length);
        p += length;
    }
    frames.resize(bounds.size());

    // A key that cannot be read is kept per part; a failing checksum leaves
    // it empty. The earliest failing frame ends the good ones.
    std::vector<std::exception_ptr> keyErrors(frames.size() / kFramesPerPart + 1);
    const std::size_t threads = std::size_t(size / kValueBytesPerThread);
    const std::size_t failed = firstFailureWith<std::nullptr_t>(frames.size(), threads, [&](std::size_t i, std::nullptr_t&) {
        Frame& frame = frames[i];
        std::tie(frame.offset, frame.length) = bounds[i];
        const char* at = data + frame.offset;
        if (crc32Of(at, frame.length - 4) != qFromLittleEndian<quint32>(at + frame.length - 4))
            return false;
        try {
            BoxReader reader(at + 4, frame.length - kMinFrameLength, noAdapters);
            frame.key = reader.readKey();
            if (reader.remaining() > 0)
                frame.valueStart = quint32(4 + reader.position());
            return true;
        } catch (...) {
            keyErrors[i / kFramesPerPart] = std::current_exception();
            return false;
        }
    });
    if (failed == kNoStop) {
        result.badOffset = tornOffset;
        return result;
    }
    result.keyError = keyErrors[failed / kFramesPerPart];
    if (!result.keyError)
        result.badOffset = frames[failed].offset;
    frames.erase(frames.begin() + qsizetype(failed), frames.end());
    return result;
}

void decodeValues(const QByteArray& file, Scan& scan, const BoxAdapters& adapters)
{
    const char* data = file.constData();
    std::vector<Frame>& frames = scan.frames;
    std::vector<std::exception_ptr> errors(frames.size() / kFramesPerPart + 1);
    const std::size_t threads = std::size_t(file.size() / kValueBytesPerThread);
    const std::size_t failed = firstFailureWith<std::nullptr_t>(frames.size(), threads, [&](std::size_t i, std::nullptr_t&) {
        Frame& frame = frames[i];
        if (frame.isDeletion() || frame.isLarge())
            return true;
        try {
            // Superseded values are only proven readable, never built.
            if (frame.value)
                *frame.value = buildValue(data + frame.valueOffset(), frame.valueSize(), adapters);
            else
                BoxReader(data + frame.valueOffset(), frame.valueSize(), adapters).checkValue();
            return true;
        } catch (...) {
            errors[i / kFramesPerPart] = std::current_exception();
            return false;
        }
    });
    if (failed != kNoStop)
        std::rethrow_exception(errors[failed / kFramesPerPart]);
    if (scan.keyError)
        std::rethrow_exception(scan.keyError);
}

} // namespace BoxFrames

#include "model/box/box_frames.h"

#include "model/box/box_reader.h"
#include "model/box/box_writer.h"

#include <QtEndian>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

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

namespace {

// What stopped the decoding of a run of frames: a checksum mismatch or a
// decoding error, at the index of the frame.
struct Stop {
    std::size_t index = std::numeric_limits<std::size_t>::max();
    bool checksum = false;
    std::exception_ptr error;
};

void decodeRun(const char* data, const std::vector<std::pair<qint64, quint32>>& spans, std::size_t begin,
    std::size_t end, const BoxAdapters& adapters, std::vector<Frame>& frames, Stop& stop)
{
    for (std::size_t i = begin; i < end; ++i) {
        const auto [p, length] = spans[i];
        const quint32 stored = qFromLittleEndian<quint32>(data + p + length - 4);
        if (crc32Of(data + p, length - 4) != stored) {
            stop = {i, true, {}};
            return;
        }
        try {
            BoxReader reader(data + p + 4, length - kMinFrameLength, adapters);
            Frame& frame = frames[i];
            frame.key = reader.readKey();
            frame.offset = p;
            frame.length = length;
            if (reader.remaining() > 0)
                frame.value = reader.readValue();
        } catch (...) {
            stop = {i, false, std::current_exception()};
            return;
        }
    }
}

} // namespace

Scan scan(const QByteArray& file, const BoxAdapters& adapters)
{
    const char* data = file.constData();
    const qint64 size = file.size();

    // The frame boundaries come from the length fields alone; a frame that
    // does not fit ends the log.
    std::vector<std::pair<qint64, quint32>> spans;
    qint64 bad = -1;
    for (qint64 p = 0; p < size;) {
        if (size - p < 4) {
            bad = p;
            break;
        }
        const quint32 length = qFromLittleEndian<quint32>(data + p);
        if (length < kMinFrameLength || qint64(length) - 4 > size - p - 4) {
            bad = p;
            break;
        }
        spans.emplace_back(p, length);
        p += length;
    }

    // Checksums and values of separate frames do not depend on each other:
    // large files are decoded in runs, taken in turn by several threads. The
    // earliest frame that fails decides, exactly as a decoding in order would.
    std::vector<Frame> frames(spans.size());
    constexpr std::size_t kFramesPerRun = 512;
    const std::size_t runs = std::max<std::size_t>(1, (spans.size() + kFramesPerRun - 1) / kFramesPerRun);
    const std::size_t threads = std::clamp<std::size_t>(runs / 4, 1, std::size_t(std::max(1, QThread::idealThreadCount())));
    std::vector<Stop> stops(runs);
    std::atomic<std::size_t> nextRun{0};
    auto work = [&]() {
        for (std::size_t r = nextRun++; r < runs; r = nextRun++) {
            decodeRun(data, spans, r * kFramesPerRun, std::min(spans.size(), (r + 1) * kFramesPerRun), adapters,
                frames, stops[r]);
        }
    };
    {
        std::vector<std::thread> pool;
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
    }

    std::size_t good = spans.size();
    for (const Stop& stop : stops) {
        if (stop.index == std::numeric_limits<std::size_t>::max())
            continue;
        if (stop.error)
            std::rethrow_exception(stop.error);
        good = stop.index;
        bad = spans[stop.index].first;
        break;
    }
    frames.resize(good);
    return {std::move(frames), bad};
}

} // namespace BoxFrames

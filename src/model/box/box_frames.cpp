#include "model/box/box_frames.h"

#include "model/box/box_reader.h"
#include "model/box/box_writer.h"

#include <QtEndian>

#include <QThread>

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include <isa-l/crc.h>

namespace BoxFrames {

quint32 crc32Of(const char* data, qsizetype size)
{
    // zlib's CRC-32; ISA-L computes it with carry-less multiplication, which
    // keeps its speed on short frames where zlib's does not.
    return ::crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(data), quint64(std::max<qsizetype>(size, 0)));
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

BoxValue decodeValue(const char* data, qsizetype size, const BoxAdapters& adapters)
{
    BoxReader reader(data, size, adapters);
    return reader.readValue();
}

namespace {

constexpr std::size_t kFramesPerRun = 512;
constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();
// Smaller files are checked on the calling thread alone.
constexpr qint64 kBytesPerThread = 1 << 20;

// Consecutive frames, checked together by one thread.
struct Run {
    std::size_t count = 0;
    std::array<std::pair<qint64, quint32>, kFramesPerRun> spans;
    std::array<Frame, kFramesPerRun> frames;
    // The first frame that failed: its checksum, or its content.
    std::size_t stop = kNoStop;
    std::exception_ptr error;
};

void checkRun(const char* data, Run& run, const BoxAdapters& adapters)
{
    for (std::size_t i = 0; i < run.count; ++i) {
        const auto [p, length] = run.spans[i];
        const quint32 stored = qFromLittleEndian<quint32>(data + p + length - 4);
        if (crc32Of(data + p, length - 4) != stored) {
            run.stop = i;
            return;
        }
        try {
            BoxReader reader(data + p + 4, length - kMinFrameLength, adapters);
            Frame& frame = run.frames[i];
            frame.key = reader.readKey();
            frame.keyHash = BoxKeyHash()(frame.key);
            frame.offset = p;
            frame.length = length;
            if (reader.remaining() > 0) {
                frame.valueStart = quint32(4 + reader.position());
                reader.checkValue();
            }
        } catch (...) {
            run.stop = i;
            run.error = std::current_exception();
            return;
        }
    }
}

} // namespace

Scan scan(const QByteArray& file, const BoxAdapters& adapters)
{
    const char* data = file.constData();
    const qint64 size = file.size();

    // The frame boundaries come from the length fields alone, one frame after
    // the other; a frame that does not fit ends the log. Checksums and values
    // of separate frames do not depend on each other, so the runs of frames
    // found are checked on other threads meanwhile. Only the walk adds runs;
    // a run is handed over once full.
    std::deque<Run> runs;
    std::vector<Run*> handedOver(std::size_t(size / qint64(kMinFrameLength * kFramesPerRun)) + 1);
    std::atomic<std::size_t> handedOverCount{0};
    std::atomic<bool> walked{false};
    std::atomic<std::size_t> nextRun{0};

    const auto checkRuns = [&]() {
        for (;;) {
            const std::size_t r = nextRun++;
            while (r >= handedOverCount.load(std::memory_order_acquire)) {
                if (walked.load(std::memory_order_acquire) && r >= handedOverCount.load(std::memory_order_acquire))
                    return;
                std::this_thread::yield();
            }
            checkRun(data, *handedOver[r], adapters);
        }
    };

    const std::size_t threads = std::size_t(
        std::clamp<qint64>(size / kBytesPerThread, 1, std::max(1, QThread::idealThreadCount())));
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(checkRuns);

    qint64 bad = -1;
    std::size_t count = 0;
    const auto handOver = [&]() {
        handedOver[count] = &runs.back();
        handedOverCount.store(++count, std::memory_order_release);
    };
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
        if (runs.empty() || runs.back().count == kFramesPerRun) {
            if (!runs.empty())
                handOver();
            runs.emplace_back();
        }
        Run& run = runs.back();
        run.spans[run.count++] = {p, length};
        p += length;
    }
    if (!runs.empty())
        handOver();
    walked.store(true, std::memory_order_release);

    checkRuns();
    for (std::thread& thread : pool)
        thread.join();

    // The earliest frame that failed decides, exactly as checking in order
    // would.
    Scan result;
    result.frames.reserve(count * kFramesPerRun);
    for (Run& run : runs) {
        const std::size_t good = std::min(run.stop, run.count);
        std::move(run.frames.begin(), run.frames.begin() + good, std::back_inserter(result.frames));
        if (run.stop == kNoStop)
            continue;
        if (run.error)
            std::rethrow_exception(run.error);
        result.badOffset = run.spans[run.stop].first;
        return result;
    }
    result.badOffset = bad;
    return result;
}

} // namespace BoxFrames

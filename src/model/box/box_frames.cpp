#include "model/box/box_frames.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"
#include "model/box/parallel_parts.h"

#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <iterator>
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
    try {
        writer.writeUint32(0);
        writer.writeKey(key);
        if (value)
            writer.writeValue(*value);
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

namespace {

constexpr std::size_t kFramesPerRun = 512;
constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();
// Smaller files are checked on the calling thread alone.
constexpr qint64 kBytesPerThread = 1 << 20;
// Building values costs far more per byte than checksums: worth a thread
// for less.
constexpr qint64 kValueBytesPerThread = 1 << 18;
constexpr std::size_t kFramesPerPart = 64;

// Consecutive frames, checked together by one thread.
struct Run {
    std::size_t count = 0;
    std::array<std::pair<qint64, quint32>, kFramesPerRun> spans;
    std::array<Frame, kFramesPerRun> frames;
    // The first frame that failed: its checksum, or its key.
    std::size_t stop = kNoStop;
    std::exception_ptr error;
};

void checkRun(const char* data, Run& run)
{
    static const BoxAdapters noAdapters;
    for (std::size_t i = 0; i < run.count; ++i) {
        const auto [p, length] = run.spans[i];
        const quint32 stored = qFromLittleEndian<quint32>(data + p + length - 4);
        if (crc32Of(data + p, length - 4) != stored) {
            run.stop = i;
            return;
        }
        try {
            BoxReader reader(data + p + 4, length - kMinFrameLength, noAdapters);
            Frame& frame = run.frames[i];
            frame.key = reader.readKey();
            frame.keyHash = BoxKeyHash()(frame.key);
            frame.offset = p;
            frame.length = length;
            if (reader.remaining() > 0)
                frame.valueStart = quint32(4 + reader.position());
        } catch (...) {
            run.stop = i;
            run.error = std::current_exception();
            return;
        }
    }
}

} // namespace

Scan scan(const QByteArray& file)
{
    const char* data = file.constData();
    const qint64 size = file.size();

    // The frame boundaries come from the length fields alone, one frame after
    // the other; a frame that does not fit ends the log. Checksums and keys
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
            checkRun(data, *handedOver[r]);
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
        result.keyError = run.error;
        result.badOffset = run.error ? -1 : run.spans[run.stop].first;
        return result;
    }
    result.badOffset = bad;
    return result;
}

void decodeValues(const QByteArray& file, Scan& scan, const BoxAdapters& adapters)
{
    const char* data = file.constData();
    std::vector<Frame>& frames = scan.frames;

    // Parts of consecutive frames, each decoded by one thread; the first
    // frame of each part that fails, if any.
    const std::size_t parts = (frames.size() + kFramesPerPart - 1) / kFramesPerPart;
    std::vector<std::exception_ptr> errors(parts);
    runParts(parts, std::size_t(file.size() / kValueBytesPerThread), [&](std::size_t part) {
        const std::size_t end = std::min(frames.size(), (part + 1) * kFramesPerPart);
        for (std::size_t i = part * kFramesPerPart; i < end; ++i) {
            Frame& frame = frames[i];
            if (frame.isDeletion())
                continue;
            try {
                BoxReader reader(data + frame.valueOffset(), frame.valueSize(), adapters);
                // Superseded values are only proven readable, never built.
                if (frame.live)
                    frame.value = reader.readValue();
                else
                    reader.checkValue();
            } catch (...) {
                errors[part] = std::current_exception();
                return;
            }
        }
    });
    // The earliest part that failed holds the earliest frame that failed.
    for (const std::exception_ptr& error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
    if (scan.keyError)
        std::rethrow_exception(scan.keyError);
}

} // namespace BoxFrames

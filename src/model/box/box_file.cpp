/*
 * Keeps the box's data file open under a lock held by one process, and reads, maps, appends to and
 * compacts it. The write offset ties these together: opening takes it from the file's size,
 * readAll and the whole-file mapping are bounded by it, and append writes there. Append and
 * truncate move it only once their change is flushed. Compaction and setting a file aside put
 * another file under the same path, so both close the descriptor and run openData again while the
 * lock stays held.
 */
#include "model/box/box_file.h"

#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_frames.h"
#include "model/box/box_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kCopyBuffer = 1 << 20;
constexpr qint64 kReadSlice = 4 << 20;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void fail(const QString& what, int error)
{
    throw BoxError(QStringLiteral("%1: %2 (OS Error: errno = %3)")
                       .arg(what, QString::fromLocal8Bit(std::strerror(error)))
                       .arg(error));
}

// pwrite may take only part of the bytes, so the loop goes on from where it stopped. It is given
// its own offset and leaves the descriptor's position alone.
void writeAll(int fd, const char* data, qsizetype size, qint64 offset, const QString& path)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("Cannot write %1").arg(path), errno);
        }
        data += n;
        size -= n;
        offset += n;
    }
}

void syncData(int fd, const QString& path)
{
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            fail(QStringLiteral("Cannot flush %1").arg(path), errno);
    }
}

// A renamed or newly created file is sure to be found after a power loss only once its folder is
// flushed too.
void syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Cannot open %1").arg(folder), errno);
    const int rc = ::fsync(fd);
    // close may overwrite errno, so the result of fsync is kept first.
    const int error = errno;
    ::close(fd);
    if (rc != 0)
        fail(QStringLiteral("Cannot flush %1").arg(folder), error);
}

void printLine(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

// The name is lowered, so names that differ only in case share one set of files: "Orders" in /data
// gives /data/orders.box, orders.lock and orders.boxc.
BoxFile::Paths BoxFile::pathsFor(QString folder, const QString& boxName)
{
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    const QDir dir(folder);
    const QString base = boxName.toLower();
    return {folder, dir.filePath(base + QStringLiteral(".box")), dir.filePath(base + QStringLiteral(".lock")),
        dir.filePath(base + QStringLiteral(".boxc"))};
}

BoxFile::~BoxFile() { close(); }

void BoxFile::open(const Paths& paths)
{
    m_paths = paths;
    if (!QDir().mkpath(paths.folder))
        throw BoxError(QStringLiteral("Cannot create folder %1").arg(paths.folder));

    // The lock comes before anything else is touched, so that a second
    // process cannot remove or restore the compaction file of the first.
    m_lockFd = ::open(native(paths.lock).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_lockFd < 0)
        fail(QStringLiteral("Cannot open %1").arg(paths.lock), errno);
    // With LOCK_NB a lock held elsewhere fails at once instead of waiting. The lock lasts until
    // its descriptor is closed; the lock file itself stays in the folder.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close();
        fail(QStringLiteral("Cannot lock %1").arg(paths.lock), error);
    }

    try {
        // While the data file exists, a compaction file beside it is left from a compaction that
        // never reached its rename and may be incomplete, so it is dropped. Without a data file it
        // is the only copy and takes the data file's name.
        if (QFileInfo::exists(paths.data)) {
            ::unlink(native(paths.compaction).constData());
        } else if (QFileInfo::exists(paths.compaction)) {
            printLine("Restoring compacted file.");
            if (::rename(native(paths.compaction).constData(), native(paths.data).constData()) != 0)
                fail(QStringLiteral("Cannot rename %1").arg(paths.compaction), errno);
        }
        openData();
    } catch (...) {
        // Gives up the lock as well, so a failed open does not keep other processes out.
        close();
        throw;
    }
}

// Creates the file when there is none, which gives an empty box with offset 0. It overwrites m_fd,
// so callers close the former descriptor first.
void BoxFile::openData()
{
    m_fd = ::open(native(m_paths.data).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        fail(QStringLiteral("Cannot open %1").arg(m_paths.data), errno);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        fail(QStringLiteral("Cannot read %1").arg(m_paths.data), errno);
    m_writeOffset = st.st_size;
}

QByteArray BoxFile::readAll()
{
    QByteArray bytes(qsizetype(m_writeOffset), Qt::Uninitialized);
    // Reading is copying out of the page cache: a large file is read in
    // slices on several threads at once.
    const qint64 size = bytes.size();
    // One slice for each full 4 MiB, at least one and at most one per core: with 8 cores, 10 MiB
    // gives 2 slices of 5 MiB. An empty file gives one empty slice and no read.
    const qint64 slices = std::clamp<qint64>(size / kReadSlice, 1, std::max(1, QThread::idealThreadCount()));
    const qint64 sliceSize = (size + slices - 1) / std::max<qint64>(slices, 1);
    struct Slice {
        qint64 begin = 0, end = 0, read = 0;
        int error = 0;
    };
    // Sized before the threads start, because they hold references to its elements.
    std::vector<Slice> parts(static_cast<std::size_t>(slices));
    // pread carries its own offset, so the threads can share one descriptor. A read of 0 bytes
    // means the file ended early; the slice then stays short without an error.
    const auto readSlice = [&](Slice& slice) {
        while (slice.begin + slice.read < slice.end) {
            const ssize_t n = ::pread(m_fd, bytes.data() + slice.begin + slice.read,
                size_t(slice.end - slice.begin - slice.read), off_t(slice.begin + slice.read));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                slice.error = errno;
            if (n <= 0)
                return;
            slice.read += n;
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].begin = qint64(i) * sliceSize;
        parts[i].end = std::min(size, parts[i].begin + sliceSize);
        if (i > 0)
            pool.emplace_back(readSlice, std::ref(parts[i]));
    }
    // The calling thread reads the first slice itself, so a small file starts no thread.
    if (!parts.empty())
        readSlice(parts[0]);
    // All threads are joined before an error is thrown: they write into `bytes`, and destroying an
    // unjoined thread ends the program.
    for (std::thread& thread : pool)
        thread.join();

    // What was read without a gap from the start.
    qint64 done = 0;
    // Bytes after a short slice cannot be used, even if later slices are full: if the first of two
    // 5 MiB slices got 3 MiB, the result is those 3 MiB.
    for (const Slice& slice : parts) {
        if (slice.error)
            fail(QStringLiteral("Cannot read %1").arg(m_paths.data), slice.error);
        done += slice.read;
        if (slice.begin + slice.read < slice.end)
            break;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}

BoxFile::Mapping::Mapping(const BoxFile& file)
{
    map(file, 0, qsizetype(file.m_writeOffset));
}

// The range is checked against the file's present size, not the write offset. The mapped bytes are
// not copied, so neither they nor arrays sharing them may be used after the Mapping is gone.
BoxFile::Mapping::Mapping(const BoxFile& file, qint64 offset, qsizetype size)
{
    if (file.m_fd < 0)
        throw BoxError(QStringLiteral("Box has already been closed."));
    // Touching a mapped page past the file's end would kill the process.
    struct stat st {};
    if (::fstat(file.m_fd, &st) != 0)
        fail(QStringLiteral("Cannot read %1").arg(file.m_paths.data), errno);
    if (offset < 0 || size < 0 || offset + size > qint64(st.st_size))
        throw BoxError(QStringLiteral("Not enough bytes available."));
    map(file, offset, size);
}

void BoxFile::Mapping::map(const BoxFile& file, qint64 offset, qsizetype size)
{
    if (file.m_fd < 0)
        throw BoxError(QStringLiteral("Box has already been closed."));
    // mmap refuses a length of zero, so an empty range has no mapping.
    if (size == 0)
        return;
    static const qint64 page = ::sysconf(_SC_PAGESIZE);
    // mmap takes only offsets at a page boundary. With pages of 4096, offset 5000 and size 100 map
    // 1004 bytes from 4096, and the caller's bytes begin 904 into them.
    const qint64 start = offset - offset % page;
    m_length = std::size_t(offset - start + size);
    // Populated at once: one call maps the pages the checks read anyway.
    m_address = ::mmap(nullptr, m_length, PROT_READ, MAP_SHARED | MAP_POPULATE, file.m_fd, off_t(start));
    if (m_address == MAP_FAILED) {
        m_address = nullptr;
        fail(QStringLiteral("Cannot read %1").arg(file.m_paths.data), errno);
    }
    m_bytes = QByteArray::fromRawData(static_cast<const char*>(m_address) + (offset - start), size);
}

BoxFile::Mapping::~Mapping()
{
    // Dropped before the unmapping, so that it never points at memory that is gone.
    m_bytes = QByteArray();
    if (m_address)
        ::munmap(m_address, m_length);
}

// Drops everything from `length` on; the next append then writes there.
void BoxFile::truncate(qint64 length)
{
    printLine("Recovering corrupted box.");
    if (::ftruncate(m_fd, off_t(length)) != 0)
        fail(QStringLiteral("Cannot truncate %1").arg(m_paths.data), errno);
    syncData(m_fd, m_paths.data);
    m_writeOffset = length;
}

QString BoxFile::keepAside(const QString& stamp)
{
    const QDir folder(m_paths.folder);
    // For orders.box and stamp S the name is orders-unreadable-S.box, then
    // orders-unreadable-S-2.box if that is taken, and so on.
    const QString base = QFileInfo(m_paths.data).completeBaseName() + QStringLiteral("-unreadable-") + stamp;
    QString target = folder.filePath(base + QStringLiteral(".box"));
    // The lock keeps other processes out of this folder's box files.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder.filePath(base + QStringLiteral("-%1.box").arg(n));
    ::close(m_fd);
    // Reset before the rename, so that if it fails close() does not close the same descriptor
    // number again.
    m_fd = -1;
    if (::rename(native(m_paths.data).constData(), native(target).constData()) != 0)
        fail(QStringLiteral("Cannot rename %1").arg(m_paths.data), errno);
    // The data path is free now, so this creates an empty file. The folder flush after it covers
    // both the rename and the new file.
    openData();
    syncFolder(m_paths.folder);
    printLine(qPrintable(QStringLiteral("Unreadable box kept aside as %1.").arg(QDir::toNativeSeparators(target))));
    return target;
}

// On return the bytes are flushed. If writing or flushing fails, the offset stays, and the next
// append starts at the same place.
void BoxFile::append(const QByteArray& bytes)
{
    if (m_fd < 0)
        throw BoxError(QStringLiteral("Box has already been closed."));
    try {
        writeAll(m_fd, bytes.constData(), bytes.size(), m_writeOffset, m_paths.data);
        syncData(m_fd, m_paths.data);
    } catch (...) {
        // Drop whatever part of the batch reached the file.
        if (::ftruncate(m_fd, off_t(m_writeOffset)) == 0)
            ::fdatasync(m_fd);
        throw;
    }
    m_writeOffset += bytes.size();
}

std::vector<BoxFile::Span> BoxFile::liveFrames(const QByteArray& bytes)
{
    // Only keys are decoded here, never records, so an empty table is enough.
    static const BoxAdapters noAdapters;
    const char* data = bytes.constData();
    std::unordered_map<BoxKey, Span, BoxKeyHash> live;
    for (qint64 p = 0; p < bytes.size();) {
        // The length counts the whole frame, itself included. Fewer than four bytes left count as
        // length 0, which the check below refuses.
        const quint32 length = bytes.size() - p >= 4 ? qFromLittleEndian<quint32>(data + p) : 0;
        if (length < BoxFrames::kMinFrameLength || qint64(length) > bytes.size() - p)
            throw BoxError(QStringLiteral("Could not compact box: Unexpected EOF."));
        BoxReader reader(data + p + 4, length - BoxFrames::kMinFrameLength, noAdapters);
        BoxKey key = reader.readKey();
        // A frame with nothing after its key marks a deletion. For k1, k2, k1 again and a deletion
        // of k2, only the second k1 frame is kept.
        if (reader.remaining() == 0)
            live.erase(key);
        else
            live.insert_or_assign(std::move(key), Span{p, length});
        p += length;
    }
    std::vector<Span> frames;
    frames.reserve(live.size());
    for (const auto& entry : live)
        frames.push_back(entry.second);
    // The map has no order of its own; sorting by offset keeps the frames in the order they were
    // written.
    std::sort(frames.begin(), frames.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
    return frames;
}

// Writes the live frames to a second file and renames it over the data file, which stays untouched
// until then. Returns the new size.
qint64 BoxFile::compact()
{
    {
        // The frames are copied out of the file read once, in large writes.
        const QByteArray bytes = readAll();
        const std::vector<Span> frames = liveFrames(bytes);

        const QByteArray target = native(m_paths.compaction);
        const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0)
            fail(QStringLiteral("Cannot open %1").arg(m_paths.compaction), errno);
        try {
            QByteArray pending;
            pending.reserve(kCopyBuffer);
            qint64 flushed = 0;
            for (const Span& span : frames) {
                // Written out before the buffer would pass 1 MiB: with 900 KiB pending, a 200 KiB
                // frame goes into the next write. A frame larger than the buffer is still taken
                // whole.
                if (pending.size() + qsizetype(span.length) > kCopyBuffer && !pending.isEmpty()) {
                    writeAll(out, pending.constData(), pending.size(), flushed, m_paths.compaction);
                    flushed += pending.size();
                    pending.clear();
                }
                pending.append(bytes.constData() + span.offset, qsizetype(span.length));
            }
            writeAll(out, pending.constData(), pending.size(), flushed, m_paths.compaction);
            // The new file must be on the device before it replaces the old one.
            syncData(out, m_paths.compaction);
        } catch (...) {
            ::close(out);
            ::unlink(target.constData());
            throw;
        }
        ::close(out);

        // The rename swaps the files in one step, but m_fd still refers to the old one until it is
        // reopened below.
        if (::rename(target.constData(), native(m_paths.data).constData()) != 0) {
            const int error = errno;
            ::unlink(target.constData());
            fail(QStringLiteral("Cannot rename %1").arg(m_paths.compaction), error);
        }
    }
    syncFolder(m_paths.folder);
    ::close(m_fd);
    m_fd = -1;
    openData();
    return m_writeOffset;
}

// May be called repeatedly, as closed descriptors are set to -1. The data file is closed before
// the lock is released, so the next holder does not overlap with this one.
void BoxFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

#pragma once

#include "model/box/box_key.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <vector>

// The files of one box on disk: the data file (a log of frames), the lock
// file beside it and the compaction file. Used by one thread at a time: the
// box's file thread.
class BoxFile {
public:
    struct Paths {
        QString folder, data, lock, compaction;
    };
    struct Span {
        qint64 offset = 0;
        quint32 length = 0;
    };
    static Paths pathsFor(QString folder, const QString& boxName);

    BoxFile() = default;
    ~BoxFile();
    BoxFile(const BoxFile&) = delete;
    BoxFile& operator=(const BoxFile&) = delete;

    // Creates the folder, takes the lock and chooses the data file (restoring
    // or dropping a compaction file). Throws BoxError.
    void open(const Paths& paths);
    QByteArray readAll();
    // Bytes of the data file mapped read-only while the mapping lives, in
    // memory the page cache already holds: opening checks every byte but
    // keeps few of them, and a large value is built straight from its frame.
    // The mapping outlives a compaction, which replaces the file under it.
    class Mapping {
    public:
        // The whole file.
        explicit Mapping(const BoxFile& file);
        // `size` bytes from `offset`; fewer bytes there is an error.
        Mapping(const BoxFile& file, qint64 offset, qsizetype size);
        ~Mapping();
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;
        // The mapped bytes, valid while the mapping lives.
        const QByteArray& bytes() const { return m_bytes; }

    private:
        void map(const BoxFile& file, qint64 offset, qsizetype size);

        void* m_address = nullptr;
        std::size_t m_length = 0;
        QByteArray m_bytes;
    };

    // Cuts a damaged tail off and flushes the new length.
    void truncate(qint64 length);
    // Renames the data file, whole, to "<box>-unreadable-<stamp>.box" beside
    // it (numbered when that name is taken) and starts a new, empty data
    // file. Returns the path the old file has now.
    QString keepAside(const QString& stamp);
    // Appends a batch with one write and flushes it to the device; on any
    // failure the file is cut back to its previous length and BoxError thrown.
    void append(const QByteArray& bytes);
    // Rewrites the data file with only the latest frame of every key that
    // has a value, byte for byte and in file order. Returns the new length.
    qint64 compact();

    void close();
    bool isOpen() const { return m_fd >= 0; }
    qint64 writeOffset() const { return m_writeOffset; }

private:
    void openData();
    // Where the latest value frame of each key lies, in file order.
    std::vector<Span> liveFrames(const QByteArray& bytes);

    Paths m_paths;
    int m_fd = -1;
    int m_lockFd = -1;
    qint64 m_writeOffset = 0;
};

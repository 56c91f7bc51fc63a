#pragma once

#include "model/box/box_key.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

// The files of one box on disk: the data file (a log of frames), the lock
// file beside it and the compaction file. Also keeps where the live frame
// of each key lies in the data file, which is what compaction copies.
// Used by one thread at a time: the box's file thread.
class BoxFile {
public:
    struct Paths {
        QString folder, data, lock, compaction;
    };
    struct Span {
        qint64 offset = 0;
        quint32 length = 0;
    };
    // One frame of an appended batch, in order.
    struct Edit {
        BoxKey key;
        quint32 length = 0;
        bool deletion = false;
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
    // Cuts a damaged tail off and flushes the new length.
    void truncate(qint64 length);
    // Records a frame read at opening.
    void noteFrame(const BoxKey& key, Span span, bool deletion);

    // Appends a batch with one write and flushes it to the device; on any
    // failure the file is cut back to its previous length and BoxError thrown.
    void append(const QByteArray& bytes, const QList<Edit>& edits);
    // Rewrites the data file with only the live frames, byte for byte.
    void compact();

    void close();
    bool isOpen() const { return m_fd >= 0; }
    qint64 writeOffset() const { return m_writeOffset; }
    const std::map<BoxKey, Span>& liveFrames() const { return m_live; }

private:
    void openData();

    Paths m_paths;
    int m_fd = -1;
    int m_lockFd = -1;
    qint64 m_writeOffset = 0;
    std::map<BoxKey, Span> m_live;
};

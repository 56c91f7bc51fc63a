#pragma once

#include "model/box/box_adapters.h"
#include "model/box/box_file.h"
#include "model/box/box_key.h"
#include "model/box/box_value.h"
#include "model/box/file_thread.h"
#include "model/box/key_table.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <deque>
#include <functional>
#include <unordered_map>
#include <memory>
#include <optional>
#include <vector>

// A key-value box kept in one append-only file of checksummed frames.
// All values live in memory; reads never touch the file. Opening, on the
// box's file thread and helpers of its own, checks every frame and builds
// every live value. A write changes the key table at once; its frame is
// encoded and appended afterwards, one write at a time in call order, on the
// file thread; its future finishes once the frame is on the storage device
// (or has failed, a value the box cannot hold included, and been undone).
// Every method is called from the thread that opened the box.
class LocalBox {
public:
    // Opens the box `name` in `folder`. Opening a box that is open already
    // gives the same box; an opening still in progress is shared.
    static QFuture<std::shared_ptr<LocalBox>> open(const QString& folder, const QString& name,
        const BoxAdapters& adapters = BoxAdapters::shared());

    ~LocalBox();
    LocalBox(const LocalBox&) = delete;
    LocalBox& operator=(const LocalBox&) = delete;

    QString name() const { return m_name; }
    QString path() const { return m_paths.data; }
    bool isOpen() const { return !m_closed; }

    // The value of the key, or null when absent. Throws BoxError when closed.
    BoxValue get(const BoxKey& key) const;
    bool containsKey(const BoxKey& key) const;
    qsizetype length() const { return qsizetype(m_table.size()); }
    // Frames in the file that no longer hold a live entry.
    int supersededCount() const { return m_superseded; }

    QFuture<void> put(const BoxKey& key, const BoxValue& value);
    QFuture<void> deleteKey(const BoxKey& key);

    // Waits for the writes already started, then releases the files.
    void close();

private:
    using Entry = KeyTable::Entry;
    struct Change {
        BoxKey key;
        std::optional<Entry> previous;
    };
    struct Batch {
        quint64 id = 0;
        std::vector<Change> changes;
        std::shared_ptr<QPromise<void>> promise;
    };

    LocalBox(const BoxFile::Paths& paths, const QString& name, const BoxAdapters& adapters);

    void openFiles();
    QFuture<void> write(const BoxKey& key, const BoxValue* value);
    void applyToTable(const BoxKey& key, std::optional<Entry> entry, Batch& batch);
    void finishAppend(quint64 id, std::exception_ptr error, quint32 length);
    void rollBack(const Batch& batch);
    bool needsCompaction() const;
    void startCompaction(std::shared_ptr<QPromise<void>> waiting);
    void finishCompaction(std::exception_ptr error, qint64 length);
    // Runs `job` on the file thread and `done` back on the box's thread.
    void runOnFileThread(std::function<std::exception_ptr()> job, std::function<void(std::exception_ptr)> done);
    void completeFileJob(std::exception_ptr error);

    const BoxFile::Paths m_paths;
    const QString m_name;
    const BoxAdapters& m_adapters;
    BoxFile m_file;
    // Keys are never listed, so the table need not be ordered.
    KeyTable m_table;
    int m_superseded = 0;
    // The data file's length as far as its writes have ended, and the part
    // of it that holds the frames of live entries.
    qint64 m_fileBytes = 0;
    qint64 m_liveBytes = 0;
    bool m_closed = false;
    bool m_compacting = false;
    quint64 m_nextBatch = 1;
    std::deque<Batch> m_pending;
    std::vector<std::shared_ptr<QPromise<void>>> m_waitingForCompaction;
    std::deque<std::function<void(std::exception_ptr)>> m_completions;
    std::unique_ptr<QObject> m_context;
    FileThread m_fileThread;
};

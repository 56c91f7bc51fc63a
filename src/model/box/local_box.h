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
// Opening, on the box's file thread and helpers of its own, checks every
// frame and builds every live value but the large ones (a catalogue, the
// open tickets), which are built on a thread of their own when first asked
// for: the first screen never waits for them. Every other read is served
// from memory. A write changes the key table at once; its frame is
// encoded and appended afterwards, one write at a time in call order, on the
// file thread; its future finishes once the frame is on the storage device
// (or has failed, a value the box cannot hold included, and been undone).
// Every method is called from the thread that opened the box.
class LocalBox {
public:
    // What opening does with a data file whose frames cannot be read though
    // their checksums hold (a value it cannot decode, a record type of a
    // newer version).
    enum class Unreadable {
        Fail, // the opening fails with the error
        KeepAside, // the file is renamed with a time stamp, whole, and the box opens empty
    };

    // Opens the box `name` in `folder`. Opening a box that is open already
    // gives the same box; an opening still in progress is shared.
    static QFuture<std::shared_ptr<LocalBox>> open(const QString& folder, const QString& name,
        const BoxAdapters& adapters = BoxAdapters::shared(), Unreadable unreadable = Unreadable::Fail);

    ~LocalBox();
    LocalBox(const LocalBox&) = delete;
    LocalBox& operator=(const LocalBox&) = delete;

    QString name() const { return m_name; }
    QString path() const { return m_paths.data; }
    bool isOpen() const { return !m_closed; }
    // Where the opening kept an unreadable data file, and why; empty when it
    // did not. The file opens as the box named after it.
    QString keptAsideFile() const { return m_keptAside; }
    QString keptAsideReason() const { return m_keptAsideReason; }

    // The value of the key, or null when absent. Throws BoxError when closed.
    // Waits for a deferred value to be built: callers on the event loop ask
    // pendingValue first. A deferred value that cannot be built counts as
    // absent from then on (see builtValue).
    BoxValue get(const BoxKey& key);
    // The value `deferred`, the key's pending value, was built to, waiting
    // for it. When it could not be built the key is dropped, if the value is
    // still its own: a deletion is written and the failure logged, so that
    // the next download stores the key again instead of every read failing
    // for good. Null then, as for a key never stored.
    BoxValue builtValue(const BoxKey& key, const std::shared_ptr<DeferredValue>& deferred);
    // The key's value when it is deferred and not built yet, its build
    // started; null otherwise, and get answers at once.
    std::shared_ptr<DeferredValue> pendingValue(const BoxKey& key) const;
    // Whether the key's value is in memory (absent keys included): false
    // for a large value opening left encoded and nothing has read since.
    bool isBuilt(const BoxKey& key) const;
    bool containsKey(const BoxKey& key) const;
    qsizetype length() const { return qsizetype(m_table.size()); }
    // Frames in the file that no longer hold a live entry.
    int supersededCount() const { return m_superseded; }

    QFuture<void> put(const BoxKey& key, const BoxValue& value);
    // The value encoded already (BoxWriter::writeValue with this box's
    // adapters): it is kept as a value that opening left
    // encoded, built off the box's thread when first read (see
    // pendingValue), from these bytes until its frame is on disk and from
    // the frame after. Bytes that do not read as a value fail the put, and
    // the key keeps what it held.
    QFuture<void> putEncoded(const BoxKey& key, QByteArray encoded);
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

    LocalBox(const BoxFile::Paths& paths, const QString& name, const BoxAdapters& adapters, Unreadable unreadable);

    void openFiles();
    // Reads the frames into the key table; returns where a damaged tail
    // starts (-1: none). Throws BoxError when a frame cannot be read.
    qint64 load(const QByteArray& bytes);
    QFuture<void> write(const BoxKey& key, const BoxValue* value, QByteArray encoded = {},
        std::shared_ptr<DeferredValue> deferred = {});
    void applyToTable(const BoxKey& key, std::optional<Entry> entry, Batch& batch);
    // `deferred`, the value a write put encoded alone, is placed in the frame
    // written at `offset`.
    void finishAppend(quint64 id, std::exception_ptr error, quint32 length,
        const std::shared_ptr<DeferredValue>& deferred = {}, qint64 offset = 0);
    void rollBack(const Batch& batch);
    bool needsCompaction() const;
    void startCompaction(std::shared_ptr<QPromise<void>> waiting);
    void finishCompaction(std::exception_ptr error, qint64 length);
    // Runs `job` on the file thread and `done` back on the box's thread.
    void runOnFileThread(std::function<std::exception_ptr()> job, std::function<void(std::exception_ptr)> done);
    // Reads the value's bytes on the file thread (in order with the writes
    // and compactions) and builds it on the build thread; once.
    void startBuild(const std::shared_ptr<DeferredValue>& deferred) const;
    void completeFileJob(std::exception_ptr error);
    void dropUnbuildable(const BoxKey& key, const std::shared_ptr<DeferredValue>& deferred, const QString& reason);

    const BoxFile::Paths m_paths;
    const QString m_name;
    const BoxAdapters& m_adapters;
    const Unreadable m_unreadable;
    QString m_keptAside;
    QString m_keptAsideReason;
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
    // Mutable: a read may start the build of a deferred value.
    mutable FileThread m_fileThread;
    // Builds deferred values.
    mutable FileThread m_buildThread;
};

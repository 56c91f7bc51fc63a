#include "model/box/local_box.h"

#include "model/box/box_error.h"
#include "model/box/box_frames.h"
#include "model/box/box_reader.h"
#include "model/box/box_writer.h"

#include <QDateTime>
#include <QHash>
#include <QCoreApplication>

#include <algorithm>

namespace {

// Boxes of this process by data-file path: the opening in progress, or the
// box once open.
struct Slot {
    std::shared_ptr<LocalBox> opening;
    QFuture<std::shared_ptr<LocalBox>> future;
    std::weak_ptr<LocalBox> box;
};

QHash<QString, Slot>& openBoxes()
{
    static QHash<QString, Slot> boxes;
    return boxes;
}

const QString kClosed = QStringLiteral("Box has already been closed.");

template <typename T>
QFuture<T> failed(const QString& message)
{
    QPromise<T> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(BoxError(message)));
    promise.finish();
    return promise.future();
}

} // namespace

QFuture<std::shared_ptr<LocalBox>> LocalBox::open(const QString& folder, const QString& name,
    const BoxAdapters& adapters, Unreadable unreadable)
{
    const BoxFile::Paths paths = BoxFile::pathsFor(folder, name);
    auto& boxes = openBoxes();
    auto it = boxes.find(paths.data);
    if (it != boxes.end()) {
        if (it->opening)
            return it->future;
        if (auto box = it->box.lock(); box && box->isOpen())
            return QtFuture::makeReadyFuture(box);
        boxes.erase(it);
    }

    std::shared_ptr<LocalBox> box(new LocalBox(paths, name, adapters, unreadable));
    auto promise = std::make_shared<QPromise<std::shared_ptr<LocalBox>>>();
    promise->start();
    boxes.insert(paths.data, Slot{box, promise->future(), {}});

    LocalBox* raw = box.get();
    raw->runOnFileThread(
        [raw]() -> std::exception_ptr {
            try {
                raw->openFiles();
                return {};
            } catch (...) {
                raw->m_file.close();
                return std::current_exception();
            }
        },
        [promise, key = paths.data](std::exception_ptr error) {
            auto& boxes = openBoxes();
            Slot& slot = boxes[key];
            std::shared_ptr<LocalBox> opened = std::move(slot.opening);
            if (error) {
                opened->m_closed = true;
                boxes.remove(key);
                promise->setException(error);
                // Not destroyed inside its own context's event.
                QMetaObject::invokeMethod(QCoreApplication::instance(), [opened]() {}, Qt::QueuedConnection);
            } else {
                // The slot must not hold the box alive through the future.
                slot.future = {};
                slot.box = opened;
                promise->addResult(opened);
            }
            promise->finish();
        });
    return promise->future();
}

LocalBox::LocalBox(const BoxFile::Paths& paths, const QString& name, const BoxAdapters& adapters,
    Unreadable unreadable)
    : m_paths(paths), m_name(name), m_adapters(adapters), m_unreadable(unreadable),
      m_context(std::make_unique<QObject>()) {}

LocalBox::~LocalBox()
{
    close();
}

// On the file thread, before the box is handed to anyone.
void LocalBox::openFiles()
{
    m_file.open(m_paths);
    qint64 damagedTail = -1;
    try {
        const BoxFile::Mapping mapping(m_file);
        damagedTail = load(mapping.bytes());
    } catch (const BoxError& error) {
        if (m_unreadable != Unreadable::KeepAside)
            throw;
        // Nothing of the file is lost or changed: it is only renamed, and
        // whoever needs what it holds can open it as a box of its own.
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        m_keptAside = m_file.keepAside(stamp);
        m_keptAsideReason = error.message();
        m_table = KeyTable();
        m_superseded = 0;
        m_liveBytes = 0;
    }
    if (damagedTail >= 0)
        m_file.truncate(damagedTail);
    m_fileBytes = m_file.writeOffset();
}

qint64 LocalBox::load(const QByteArray& bytes)
{
    BoxFrames::Scan scan = BoxFrames::scan(bytes);
    m_superseded = m_table.replay(scan.frames);
    // The small values are built here, off the thread that reads them,
    // straight into the table.
    BoxFrames::decodeValues(bytes, scan, m_adapters);
    for (const BoxFrames::Frame& frame : scan.frames) {
        if (frame.isLive())
            m_liveBytes += frame.length;
    }
    return scan.badOffset;
}

void LocalBox::runOnFileThread(std::function<std::exception_ptr()> job, std::function<void(std::exception_ptr)> done)
{
    // `done` stays on this thread: what it holds (the box itself, for an
    // opening) must never be released on the file thread, which the box's
    // destructor waits for. The file thread runs one job at a time in order,
    // so the completions come back in the order they were queued.
    m_completions.push_back(std::move(done));
    // The context outlives every job: close() waits for them first. Events
    // still queued for it are dropped with it.
    QObject* context = m_context.get();
    m_fileThread.start([this, job = std::move(job), context]() {
        const std::exception_ptr error = job();
        QMetaObject::invokeMethod(context, [this, error]() { completeFileJob(error); }, Qt::QueuedConnection);
    });
}

void LocalBox::completeFileJob(std::exception_ptr error)
{
    std::function<void(std::exception_ptr)> done = std::move(m_completions.front());
    m_completions.pop_front();
    done(error);
}

BoxValue LocalBox::get(const BoxKey& key)
{
    if (m_closed)
        throw BoxError(kClosed);
    const Entry* entry = m_table.find(key);
    if (!entry)
        return BoxValue();
    // A copy: dropping the key releases the entry.
    if (const std::shared_ptr<DeferredValue> deferred = entry->deferred()) {
        startBuild(deferred);
        return builtValue(key, deferred);
    }
    return entry->value();
}

bool LocalBox::containsKey(const BoxKey& key) const
{
    return m_table.find(key) != nullptr;
}

QFuture<void> LocalBox::put(const BoxKey& key, const BoxValue& value)
{
    return write(key, &value);
}

QFuture<void> LocalBox::putEncoded(const BoxKey& key, QByteArray encoded)
{
    // No bytes would be written as a deletion.
    if (encoded.isEmpty())
        return failed<void>(QStringLiteral("Cannot write an empty encoded value."));
    auto deferred = std::make_shared<DeferredValue>(encoded);
    return write(key, nullptr, std::move(encoded), std::move(deferred));
}

QFuture<void> LocalBox::deleteKey(const BoxKey& key)
{
    if (!m_closed && !containsKey(key))
        return QtFuture::makeReadyFuture();
    return write(key, nullptr);
}

QFuture<void> LocalBox::write(const BoxKey& key, const BoxValue* value, QByteArray encoded,
    std::shared_ptr<DeferredValue> deferred)
{
    if (m_closed)
        return failed<void>(kClosed);

    Batch batch{m_nextBatch++, {}, std::make_shared<QPromise<void>>()};
    batch.promise->start();
    const quint64 id = batch.id;
    std::optional<Entry> entry;
    if (deferred)
        entry.emplace(deferred, id);
    else if (value)
        entry.emplace(*value, 0, id);
    applyToTable(key, std::move(entry), batch);
    QFuture<void> future = batch.promise->future();
    m_pending.push_back(std::move(batch));

    // Encoding runs on the file thread too, so a large value costs the
    // caller's thread nothing. A value the box cannot hold (a long key, a
    // record without adapter, an integer a double cannot keep) fails there
    // before anything is written, and the batch is undone like a failed
    // append.
    auto length = std::make_shared<quint32>(0);
    auto offset = std::make_shared<qint64>(0);
    const bool preEncoded = deferred != nullptr;
    runOnFileThread(
        [this, key, value = value ? std::optional<BoxValue>(*value) : std::nullopt, encoded = std::move(encoded),
         preEncoded, length, offset]() -> std::exception_ptr {
            try {
                // Bytes the box did not encode itself are proven readable
                // first: a frame it cannot read back would fail the next
                // opening, and with it every other value of the box.
                if (preEncoded)
                    BoxReader(encoded.constData(), encoded.size(), m_adapters).checkValue();
                BoxWriter writer(m_adapters);
                if (preEncoded)
                    *length = BoxFrames::appendEncoded(writer, key, encoded);
                else
                    *length = BoxFrames::append(writer, key, value ? &*value : nullptr);
                *offset = m_file.writeOffset();
                m_file.append(writer.buffer());
                return {};
            } catch (...) {
                return std::current_exception();
            }
        },
        [this, id, length, offset, deferred](std::exception_ptr error) {
            finishAppend(id, error, *length, deferred, *offset);
        });
    return future;
}

void LocalBox::applyToTable(const BoxKey& key, std::optional<Entry> entry, Batch& batch)
{
    std::optional<Entry> previous;
    if (const Entry* current = m_table.find(key)) {
        previous = *current;
        ++m_superseded;
        m_liveBytes -= current->frameLength();
    }
    if (entry)
        m_table.assign(key, std::move(*entry));
    else if (previous)
        m_table.erase(key);
    batch.changes.push_back({key, std::move(previous)});
}

void LocalBox::finishAppend(quint64 id, std::exception_ptr error, quint32 length,
    const std::shared_ptr<DeferredValue>& deferred, qint64 offset)
{
    Q_ASSERT(!m_pending.empty() && m_pending.front().id == id);
    Batch batch = std::move(m_pending.front());
    m_pending.pop_front();
    if (error) {
        rollBack(batch);
        batch.promise->setException(error);
        batch.promise->finish();
        return;
    }
    // The frame's bytes hold a live value only while no later write or
    // deletion has replaced it.
    m_fileBytes += length;
    // Before any compaction below moves the frame: it reads the value first.
    if (deferred)
        deferred->place(offset, length, quint32(length - 4 - deferred->encoded().size()));
    for (const Change& change : batch.changes) {
        if (m_table.settle(change.key, id, length))
            m_liveBytes += length;
    }
    if (needsCompaction() && !m_compacting) {
        startCompaction(batch.promise);
        return;
    }
    batch.promise->finish();
}

void LocalBox::rollBack(const Batch& batch)
{
    for (const Change& change : batch.changes) {
        if (change.previous)
            m_superseded = std::max(0, m_superseded - 1);
        // A later write of the same key keeps its value; it now replaces
        // what this batch had replaced, should it fail too.
        bool laterWrite = false;
        for (Batch& later : m_pending) {
            for (Change& other : later.changes) {
                if (other.key == change.key && !laterWrite) {
                    other.previous = change.previous;
                    laterWrite = true;
                }
            }
        }
        if (laterWrite)
            continue;
        if (change.previous) {
            m_liveBytes += change.previous->frameLength();
            m_table.assign(change.key, *change.previous);
        } else {
            m_table.erase(change.key);
        }
    }
}

void LocalBox::close()
{
    if (m_closed && !m_file.isOpen())
        return;
    m_closed = true;
    m_fileThread.waitForDone();
    m_buildThread.waitForDone();
    m_file.close();
    auto& boxes = openBoxes();
    auto it = boxes.find(m_paths.data);
    if (it != boxes.end() && !it->opening && it->box.expired() == false && it->box.lock().get() == this)
        boxes.erase(it);
}

#include "model/box/local_box.h"

// When and how the box rewrites its file without the frames that later
// writes superseded.

namespace {

constexpr int kCompactionMinimum = 60;
constexpr double kCompactionShare = 0.15;
// Superseded bytes also compact once they are more than half of the file,
// from this many on: small files are not rewritten for a few frames.
constexpr qint64 kCompactionMinimumBytes = 256 * 1024;

} // namespace

bool LocalBox::needsCompaction() const
{
    const qint64 supersededBytes = m_fileBytes - m_liveBytes;
    if (supersededBytes >= kCompactionMinimumBytes && supersededBytes * 2 > m_fileBytes)
        return true;
    if (m_superseded <= kCompactionMinimum)
        return false;
    return m_table.empty() || m_superseded > kCompactionShare * double(m_table.size());
}

void LocalBox::startCompaction(std::shared_ptr<QPromise<void>> waiting)
{
    m_compacting = true;
    // Compaction moves the frames: every deferred value that may still be
    // read (a pending write's failure puts back what it replaced) is read
    // from where it lies now, before the compaction runs.
    m_table.forEach([this](const Entry& entry) {
        if (entry.deferred())
            startBuild(entry.deferred());
    });
    for (const Batch& batch : m_pending) {
        for (const Change& change : batch.changes) {
            if (change.previous && change.previous->deferred())
                startBuild(change.previous->deferred());
        }
    }
    m_waitingForCompaction.push_back(std::move(waiting));
    // Queued behind the writes already started and ahead of later ones.
    auto length = std::make_shared<qint64>(0);
    runOnFileThread(
        [this, length]() -> std::exception_ptr {
            try {
                *length = m_file.compact();
                return {};
            } catch (...) {
                return std::current_exception();
            }
        },
        [this, length](std::exception_ptr error) { finishCompaction(error, *length); });
}

void LocalBox::finishCompaction(std::exception_ptr error, qint64 length)
{
    if (!error) {
        m_superseded = 0;
        m_compacting = false;
        // Frames that writes queued since then supersede are still in the
        // new file, and still count as superseded.
        m_fileBytes = length;
    }
    // On failure the flag stays set: no further compaction until reopened.
    auto waiting = std::move(m_waitingForCompaction);
    m_waitingForCompaction.clear();
    for (auto& promise : waiting) {
        if (error)
            promise->setException(error);
        promise->finish();
    }
}

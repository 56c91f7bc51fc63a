#include "model/box/local_box.h"

#include "model/box/box_error.h"
#include "model/box/box_frames.h"

// Large values left encoded, by opening or by a put of their bytes alone,
// built off the box's thread when first read.

BoxValue LocalBox::builtValue(const BoxKey& key, const std::shared_ptr<DeferredValue>& deferred)
{
    try {
        return deferred->value();
    } catch (const BoxError& error) {
        dropUnbuildable(key, deferred, error.message());
    } catch (const std::exception& error) {
        dropUnbuildable(key, deferred, QString::fromUtf8(error.what()));
    }
    return BoxValue();
}

void LocalBox::dropUnbuildable(const BoxKey& key, const std::shared_ptr<DeferredValue>& deferred, const QString& reason)
{
    // A later write of the key, or an earlier drop, has replaced it already.
    const Entry* entry = m_table.find(key);
    if (m_closed || !entry || entry->deferred() != deferred)
        return;
    const auto* number = std::get_if<quint32>(&key);
    const QString name = number ? QString::number(*number) : std::get<QString>(key);
    qWarning("%s", qPrintable(QStringLiteral("Local box %1: dropping the stored value of \"%2\", which cannot be built: %3")
                                  .arg(m_name, name, reason)));
    // Written like any deletion; should it fail, the entry is put back and
    // the next read drops it again.
    write(key, nullptr);
}

std::shared_ptr<DeferredValue> LocalBox::pendingValue(const BoxKey& key) const
{
    if (m_closed)
        return nullptr;
    const Entry* entry = m_table.find(key);
    if (!entry || !entry->deferred() || entry->deferred()->isBuilt())
        return nullptr;
    startBuild(entry->deferred());
    return entry->deferred();
}

bool LocalBox::isBuilt(const BoxKey& key) const
{
    const Entry* entry = m_table.find(key);
    return !entry || !entry->deferred() || entry->deferred()->isBuilt();
}

void LocalBox::startBuild(const std::shared_ptr<DeferredValue>& deferred) const
{
    if (deferred->started())
        return;
    deferred->markStarted();
    // Only the value's own frame is mapped, long after opening freed the
    // file's; the build holds the box's thread up no more than a read does.
    // The frame's checksum is proven again before it is built: what is built
    // is what was written, or the read fails.
    const BoxFile* file = &m_file;
    FileThread* builds = &m_buildThread;
    const BoxAdapters* adapters = &m_adapters;
    // A value put encoded whose frame is not on disk yet is built from its
    // bytes.
    if (const QByteArray encoded = deferred->encoded(); !encoded.isEmpty()) {
        builds->start([adapters, deferred, encoded]() {
            try {
                deferred->finish(BoxFrames::buildValue(encoded.constData(), encoded.size(), *adapters));
            } catch (...) {
                deferred->fail(std::current_exception());
            }
        });
        return;
    }
    // Taken here: a value put encoded is placed in its frame on this thread.
    const qint64 offset = deferred->frameOffset();
    const qsizetype length = qsizetype(deferred->frameLength());
    const qsizetype valueStart = qsizetype(deferred->valueStart());
    m_fileThread.start([file, builds, adapters, deferred, offset, length, valueStart]() {
        std::shared_ptr<const BoxFile::Mapping> frame;
        try {
            frame = std::make_shared<const BoxFile::Mapping>(*file, offset, length);
        } catch (...) {
            deferred->fail(std::current_exception());
            return;
        }
        builds->start([adapters, deferred, valueStart, frame = std::move(frame)]() {
            try {
                deferred->finish(BoxFrames::buildFrameValue(frame->bytes(), valueStart, *adapters));
            } catch (...) {
                deferred->fail(std::current_exception());
            }
        });
    });
}

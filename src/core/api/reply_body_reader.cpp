/*
 * Signals from the reply only queue a step; each step moves one slice into the body and queues
 * another while bytes remain. The future finishes in a step that finds the reply ended and nothing
 * left to read.
 */
#include "core/api/reply_body_reader.h"

#include <QNetworkReply>

#include <algorithm>

ReplyBodyReader::ReplyBodyReader(QNetworkReply* reply) : m_reply(reply)
{
    m_done.start();
    connect(reply, &QIODevice::readyRead, this, &ReplyBodyReader::schedule);
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_ended = true;
        schedule();
    });
    // A reply that ended before the connections above may not signal again, so its first step is
    // queued here.
    if (reply->isFinished()) {
        m_ended = true;
        schedule();
    }
}

void ReplyBodyReader::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Queued: the loop turns, and handles timers and input, before the step.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scheduled = false;
            step();
        },
        Qt::QueuedConnection);
}

void ReplyBodyReader::step()
{
    const qint64 available = m_reply->bytesAvailable();
    if (available > 0) {
        if (m_body.isEmpty()) {
            const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            // An announced 200 MiB reserves 128 MiB; a missing length counts as 0, leaving the
            // bytes at hand to set the size.
            m_body.reserve(qsizetype(std::max(std::min(announced, kMaxReserve), available)));
        }
        const qint64 wanted = std::min(available, kStep);
        const qsizetype at = m_body.size();
        m_body.resize(at + qsizetype(wanted));
        const qint64 read = m_reply->read(m_body.data() + at, wanted);
        // A failed read gives -1, and the grown tail is dropped.
        m_body.resize(at + qsizetype(std::max<qint64>(read, 0)));
    }
    if (m_reply->bytesAvailable() > 0)
        schedule();
    else if (m_ended && !m_done.future().isFinished())
        m_done.finish();
}

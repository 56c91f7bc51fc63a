#pragma once

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPromise>

class QNetworkReply;

// Takes a reply's body as it arrives, at most one step of bytes per turn of
// the event loop: a body of tens of megabytes, which arrives faster than it
// is copied, never holds the loop for long.
class ReplyBodyReader : public QObject {
public:
    static constexpr qint64 kStep = 1 << 20;
    // Room made at once for an announced length, at most: the length is the
    // peer's word.
    static constexpr qint64 kMaxReserve = qint64(128) << 20;

    explicit ReplyBodyReader(QNetworkReply* reply);

    // Finishes once the reply has ended and all its bytes are read.
    QFuture<void> done() { return m_done.future(); }
    QByteArray takeBody() { return std::move(m_body); }

private:
    void schedule();
    void step();

    QNetworkReply* m_reply;
    QByteArray m_body;
    QPromise<void> m_done;
    bool m_scheduled = false;
    bool m_ended = false;
};

#pragma once

#include "model/box/box_value.h"

#include <QFuture>
#include <QPromise>

#include <exception>

// A large value of the data file that opening left encoded: its checksum
// was proven, its value is built on first use, off the box's thread. Until
// then only where its frame lies in the file is kept, not its bytes. A value
// put already encoded and without its value is one too: it keeps its bytes
// until its frame is written, and is then the value of that frame.
class DeferredValue {
public:
    DeferredValue(qint64 frameOffset, quint32 frameLength, quint32 valueStart)
        : m_offset(frameOffset), m_length(frameLength), m_valueStart(valueStart)
    {
        m_promise.start();
    }
    explicit DeferredValue(QByteArray encoded) : m_encoded(std::move(encoded)) { m_promise.start(); }
    DeferredValue(const DeferredValue&) = delete;
    DeferredValue& operator=(const DeferredValue&) = delete;

    // The whole frame, read again with its checksum when the value is built.
    qint64 frameOffset() const { return m_offset; }
    quint32 frameLength() const { return m_length; }
    // Where the value's bytes start within the frame.
    quint32 valueStart() const { return m_valueStart; }
    // The value's bytes while its frame is not written; empty after.
    const QByteArray& encoded() const { return m_encoded; }
    // Its frame is on disk: its bytes are dropped. On the box's thread.
    void place(qint64 frameOffset, quint32 frameLength, quint32 valueStart)
    {
        m_offset = frameOffset;
        m_length = frameLength;
        m_valueStart = valueStart;
        m_encoded = QByteArray();
    }

    // Whether its build was asked for; set on the box's thread only.
    bool started() const { return m_started; }
    void markStarted() { m_started = true; }

    // Finishes once the value is built, or has failed to build.
    QFuture<void> built() const { return m_promise.future(); }
    bool isBuilt() const { return built().isFinished(); }

    // On the building thread, once.
    void finish(BoxValue value)
    {
        m_value = std::move(value);
        m_promise.finish();
    }
    void fail(std::exception_ptr error)
    {
        m_error = std::move(error);
        m_promise.finish();
    }

    // Once built: the value, or the error that building it met. Waiting
    // on the future orders this read after the building thread's writes.
    BoxValue value() const
    {
        built().waitForFinished();
        if (m_error)
            std::rethrow_exception(m_error);
        return m_value;
    }

private:
    // Changed only on the box's thread, which reads them to start a build.
    qint64 m_offset = 0;
    quint32 m_length = 0;
    quint32 m_valueStart = 0;
    QByteArray m_encoded;
    bool m_started = false;
    mutable QPromise<void> m_promise;
    BoxValue m_value;
    std::exception_ptr m_error;
};

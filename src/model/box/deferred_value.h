#pragma once

#include "model/box/box_value.h"

#include <QFuture>
#include <QPromise>

#include <exception>

// A large value of the data file that opening left encoded: its checksum
// was proven, its value is built on first use, off the box's thread. Until
// then only where it lies in the file is kept, not its bytes.
class DeferredValue {
public:
    DeferredValue(qint64 offset, qsizetype size) : m_offset(offset), m_size(size) { m_promise.start(); }
    DeferredValue(const DeferredValue&) = delete;
    DeferredValue& operator=(const DeferredValue&) = delete;

    qint64 offset() const { return m_offset; }
    qsizetype size() const { return m_size; }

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
    const qint64 m_offset;
    const qsizetype m_size;
    bool m_started = false;
    mutable QPromise<void> m_promise;
    BoxValue m_value;
    std::exception_ptr m_error;
};

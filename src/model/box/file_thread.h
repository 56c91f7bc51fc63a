#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// One thread that runs jobs one at a time, in the order they were started.
// After a job it keeps looking for the next one for a moment before it
// sleeps: a write that follows the completion of another (the usual case)
// then starts without waiting for the thread to be woken.
class FileThread {
public:
    FileThread();
    ~FileThread();
    FileThread(const FileThread&) = delete;
    FileThread& operator=(const FileThread&) = delete;

    void start(std::function<void()> job);
    // Returns once every job started so far has run.
    void waitForDone();

private:
    void run();
    bool takeJob(std::function<void()>& job);

    static constexpr qint64 kSpinNanoseconds = 200'000;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    std::atomic<std::size_t> m_queued{0};
    bool m_running = false;
    bool m_sleeping = false;
    bool m_stopping = false;
    const bool m_spin;
    std::thread m_thread;
};

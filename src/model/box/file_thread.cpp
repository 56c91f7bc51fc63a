/*
 * Runs queued jobs on one thread. start puts a job in the queue, takeJob waits for one, first
 * spinning and then asleep, and run executes it. The queue and flags are guarded by m_mutex;
 * m_queued repeats the queue's size so that the spin can read it without the lock. The destructor
 * lets jobs already queued run before it joins.
 */
#include "model/box/file_thread.h"

#include <QThread>

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
static void cpuRelax() { _mm_pause(); }
#else
static void cpuRelax() { std::this_thread::yield(); }
#endif

// m_thread is declared last, so the members that run uses are ready before it starts.
FileThread::FileThread() : m_spin(QThread::idealThreadCount() > 1), m_thread([this] { run(); }) {}

FileThread::~FileThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void FileThread::start(std::function<void()> job)
{
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        m_queued.store(m_jobs.size(), std::memory_order_release);
        wake = m_sleeping;
    }
    // A spinning thread needs no signal: it checks the queue under the lock before it sleeps.
    if (wake)
        m_wake.notify_one();
}

void FileThread::waitForDone()
{
    std::unique_lock lock(m_mutex);
    // takeJob removes a job before it runs, so an empty queue alone does not mean done.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

bool FileThread::takeJob(std::function<void()>& job)
{
    // A short spin without the lock first, where another core can run the
    // thread that starts the next job.
    if (m_spin) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::nanoseconds(kSpinNanoseconds);
        while (m_queued.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until) {
            for (int i = 0; i < 64 && m_queued.load(std::memory_order_relaxed) == 0; ++i)
                cpuRelax();
        }
    }

    std::unique_lock lock(m_mutex);
    m_sleeping = true;
    m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
    m_sleeping = false;
    if (m_jobs.empty())
        return false;
    job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_queued.store(m_jobs.size(), std::memory_order_release);
    m_running = true;
    return true;
}

void FileThread::run()
{
    std::function<void()> job;
    while (takeJob(job)) {
        job();
        // Destroys what the job captured before waiters are told it is done.
        job = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_running = false;
        }
        m_idle.notify_all();
    }
}

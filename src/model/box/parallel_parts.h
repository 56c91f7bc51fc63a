#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

namespace ParallelParts {

// Keeps a new helper thread off the core of the thread that made it. Left
// to itself, the scheduler of a small till may start every helper on the
// maker's core and leave them sharing it while the other core idles, which
// makes a build on two cores slower than on one. The helpers live only for
// one run, and a busy core delays no one else: parts go to whichever thread
// asks first.
class Spread {
public:
    Spread()
    {
#ifdef Q_OS_LINUX
        CPU_ZERO(&m_others);
        const int here = sched_getcpu();
        if (here < 0 || sched_getaffinity(0, sizeof m_others, &m_others) != 0)
            return;
        CPU_CLR(here, &m_others);
        m_active = CPU_COUNT(&m_others) > 0;
#endif
    }
    void place(std::thread& helper) const
    {
#ifdef Q_OS_LINUX
        if (m_active)
            pthread_setaffinity_np(helper.native_handle(), sizeof m_others, &m_others);
#else
        Q_UNUSED(helper);
#endif
    }

private:
#ifdef Q_OS_LINUX
    cpu_set_t m_others;
#endif
    bool m_active = false;
};

} // namespace ParallelParts

// Runs part(0, state) to part(count - 1, state), each once and started in
// that order, on up to `threads` threads (the calling one included, never
// more than the machine has). Each thread has a State of its own, made
// before its first part and dropped after its last. Returns when all have
// run.
template <typename State, typename Part>
void runPartsWith(std::size_t count, std::size_t threads, Part part)
{
    threads = std::clamp<std::size_t>(threads, 1,
        std::min<std::size_t>(count, std::size_t(std::max(1, QThread::idealThreadCount()))));
    std::atomic<std::size_t> next{0};
    auto run = [&]() {
        State state{};
        for (std::size_t i = next++; i < count; i = next++)
            part(i, state);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads > 0 ? threads - 1 : 0);
    if (threads > 1) {
        const ParallelParts::Spread spread;
        for (std::size_t t = 1; t < threads; ++t)
            spread.place(pool.emplace_back(run));
    }
    run();
    for (std::thread& thread : pool)
        thread.join();
}

// The same without a state: part(i) for each part.
template <typename Part>
void runParts(std::size_t count, std::size_t threads, Part part)
{
    struct None {};
    runPartsWith<None>(count, threads, [&part](std::size_t i, None&) { part(i); });
}

#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Runs part(0) to part(count - 1), each once, on up to `threads` threads
// (the calling one included, never more than the machine has). Returns when
// all have run.
template <typename Part>
void runParts(std::size_t count, std::size_t threads, Part part)
{
    threads = std::clamp<std::size_t>(threads, 1,
        std::min<std::size_t>(count, std::size_t(std::max(1, QThread::idealThreadCount()))));
    std::atomic<std::size_t> next{0};
    auto run = [&]() {
        for (std::size_t i = next++; i < count; i = next++)
            part(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads > 0 ? threads - 1 : 0);
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

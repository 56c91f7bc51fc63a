#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Runs `work` on the worker pool and resumes the awaiting coroutine on its
// own thread with the result, or with what `work` threw, rethrown as it
// was. Whatever `work` holds is released on the worker, so large inputs
// are freed there too. The awaiting side must guard anything that may be
// gone by the time the result comes back.
template <typename Work>
auto runOffThread(Work work) -> QCoro::Task<std::invoke_result_t<Work&>>
{
    using T = std::invoke_result_t<Work&>;
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    QFuture<void> done = QtConcurrent::run([work = std::move(work), outcome]() mutable {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

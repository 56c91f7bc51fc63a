#pragma once

#include "core/result/failure.h"
#include "core/result/result.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <type_traits>

// How a repository operation turns the error that stopped it into a failure.
//   S  server exception -> ServerFailure
//   SC server -> ServerFailure, cache -> CacheFailure
//   C  cache exception -> CacheFailure
//   SN server -> ServerFailure, no connection -> ServerFailure(connection text)
//   SA server -> ServerFailure, anything else -> CacheFailure(its text)
//   AC anything -> CacheFailure(its text)
//   AE anything -> CacheFailure(empty text)
//   AS anything -> ServerFailure(its text)
//   AP anything -> Failure(its text)
// Errors a pattern leaves unmapped still end as a failure (see failureFor).
enum class CatchPattern { S, SC, C, SN, SA, AC, AE, AS, AP };

// The text of an error: a project exception's message, else its description.
QString errorText(std::exception_ptr error);

// The text a failure carries for the operator: a project exception's own
// message; for any other error (the store, the credential store, the
// library) a fixed Spanish sentence, its own text going to the log.
QString operatorText(std::exception_ptr error);

Failure failureFor(CatchPattern pattern, std::exception_ptr error);

// Runs a synchronous step and maps whatever it throws.
template <typename Fn>
auto guarded(CatchPattern pattern, Fn&& fn) -> Result<std::invoke_result_t<Fn>>
{
    using T = std::invoke_result_t<Fn>;
    try {
        return Result<T>(std::forward<Fn>(fn)());
    } catch (...) {
        return Result<T>(failureFor(pattern, std::current_exception()));
    }
}

// Runs an asynchronous step (a callable returning QCoro::Task<T>) and maps
// whatever it throws. The callable is kept alive for the whole run.
// Build the task in a statement of its own and then co_await it: GCC 12
// destroys a lambda argument twice when the call sits inside a co_await
// expression (and mishandles conditional temporaries there too).
template <typename T, typename Fn>
QCoro::Task<Result<T>> guardedAsync(CatchPattern pattern, Fn fn)
{
    try {
        co_return Result<T>(co_await fn());
    } catch (...) {
        co_return Result<T>(failureFor(pattern, std::current_exception()));
    }
}

// The same for steps already written as a coroutine of their own, whose
// parameters live in its frame.
template <typename T>
QCoro::Task<Result<T>> guardedAsync(CatchPattern pattern, QCoro::Task<T> steps)
{
    try {
        co_return Result<T>(co_await std::move(steps));
    } catch (...) {
        co_return Result<T>(failureFor(pattern, std::current_exception()));
    }
}

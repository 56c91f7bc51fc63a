/*
 * Holds an operation's outcome as a variant with the failure at index 0 and the value at index 1.
 * The implicit constructors let a function return either one directly, and fold() runs exactly one
 * of its two handlers.
 */
#pragma once

#include "core/result/failure.h"

#include <utility>
#include <variant>

// The value of an operation that returns nothing on success.
struct Unit {
    bool operator==(const Unit&) const = default;
};

// Either a failure or a value. Controllers look into it only by fold().
template <typename T>
class Result {
public:
    Result(T value) : m_data(std::in_place_index<1>, std::move(value)) {}
    Result(Failure failure) : m_data(std::in_place_index<0>, std::move(failure)) {}
    // Reduced to the base class, which already holds the kind.
    Result(ServerFailure failure) : Result(Failure(std::move(failure))) {}
    Result(CacheFailure failure) : Result(Failure(std::move(failure))) {}

    bool isFailure() const { return m_data.index() == 0; }
    bool isValue() const { return m_data.index() == 1; }
    // The accessors throw std::bad_variant_access when the other alternative is held.
    const Failure& failure() const { return std::get<0>(m_data); }
    const T& value() const { return std::get<1>(m_data); }
    T& value() { return std::get<1>(m_data); }

    // Both handlers must return the same type, as the return type is deduced from both.
    template <typename OnFailure, typename OnValue>
    auto fold(OnFailure&& onFailure, OnValue&& onValue) const
    {
        if (isFailure())
            return std::forward<OnFailure>(onFailure)(failure());
        return std::forward<OnValue>(onValue)(value());
    }

    bool operator==(const Result& other) const = default;

private:
    std::variant<Failure, T> m_data;
};

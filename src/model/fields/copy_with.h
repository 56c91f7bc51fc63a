#pragma once

#include <utility>

// A copy of `value` with one member replaced: the body of every `withX`
// of the model's immutable values.
template <class T, class Member, class Value>
T copyWith(const T& value, Member T::*member, Value&& newValue)
{
    T copy = value;
    copy.*member = std::forward<Value>(newValue);
    return copy;
}

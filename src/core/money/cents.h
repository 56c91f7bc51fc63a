#pragma once

#include <cstdint>

// Money in whole cents. A decimal the terminal handles (a price, an option's
// price, a weight) enters as the decimal it stands for, to six places, so
// binary noise such as 30.299999999999997 never reaches a cent; an amount is
// rounded to the cent half away from zero once, at the end.
namespace money {

using Cents = std::int64_t;
// Millionths: a decimal to six places.
using Micros = std::int64_t;

// The value to six decimal places. NaN and infinity count as 0, and values
// beyond a billion are held at a billion: nothing the terminal sells.
Micros toMicros(double value);

// Rounded to the cent half away from zero: 1.005 -> 101, -0.125 -> -13.
Cents toCents(double amount);

// The number the cents stand for: 3030 -> 30.3.
double fromCents(Cents cents);

// The decimal to six places, as the nearest number: 30.299999999999997 ->
// 30.3. What a request sends, so that no noise travels.
double cleanDecimal(double value);

// unit x count, rounded to the cent.
Cents timesCount(Micros unit, std::int64_t count);

// a x b (a price times a decimal quantity), rounded to the cent.
Cents timesDecimal(Micros a, Micros b);

// The micros rounded to the cent.
Cents microsToCents(Micros value);

// cents x numerator / denominator, rounded half away from zero (a share or
// a percentage of an amount); 0 for a denominator of 0.
Cents fraction(Cents cents, std::int64_t numerator, std::int64_t denominator);

} // namespace money

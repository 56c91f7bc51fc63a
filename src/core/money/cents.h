#pragma once

#include <cstdint>

// Money is computed in whole cents so that no sum, product or share carries
// binary noise; amounts stay doubles only on the wire and in the store.
namespace Cents {

// The amount in cents, rounded half away from zero on the number's shortest
// decimal text, so 1.005 gives 101 and 0.1 + 0.2 gives 30. Not a number
// gives 0.
std::int64_t fromAmount(double amount);

// cents x factor, rounded half away from zero, exact for the factor's
// shortest decimal text: 3333 x 0.15 gives 500 (499.95 rounded), where the
// double product would fall just below the half.
std::int64_t times(std::int64_t cents, double factor);

// cents x numerator / denominator, rounded half away from zero; 0 for a
// denominator of 0.
std::int64_t fraction(std::int64_t cents, std::int64_t numerator, std::int64_t denominator);

double toAmount(std::int64_t cents);

} // namespace Cents

#pragma once

#include <QStringView>

#include <optional>

// Reads a decimal number typed by the operator, strictly: an optional sign,
// digits with at most one point and at least one digit ("5.", ".5" and "12.50"
// are numbers). No blanks, exponent, thousands separator, NaN or infinity.
std::optional<double> parseDecimalText(QStringView text);

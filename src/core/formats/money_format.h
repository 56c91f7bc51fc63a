#pragma once

#include <QString>

#include <cstdint>

// "$", "," between groups of three digits and exactly two decimals:
// 1234.5 -> "$1,234.50". Rounded to the cent half away from zero on the
// number's shortest decimal text, so 1.005 gives "$1.01".
QString formatMoney(double amount);
QString formatMoneyCents(std::int64_t cents);

// "$", "," between groups of three digits, and one decimal when the cents
// are a multiple of ten, else both: 15050 -> "$150.5", 15000 -> "$150.0",
// 49345 -> "$493.45". Short, but never shorter than the amount.
QString formatMoneyCentsShort(std::int64_t cents);

// The shortest decimal text that reads back as the same number, always with
// a decimal point: 125.5 -> "125.5", 100 -> "100.0", 0.01 -> "0.01".
QString shortestDecimalText(double value);

// "$" followed by the shortest decimal text: 125.5 -> "$125.5", 100 -> "$100.0".
QString formatShortestMoney(double amount);

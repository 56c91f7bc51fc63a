#pragma once

#include <QString>

#include <cstdint>

// The numbers as the printed documents write them.
namespace PrintFormats {

// "$" and the amount with exactly two decimals, no thousands separator:
// 15000 cents give $150.00, -5000 give $-50.00.
QString amount(std::int64_t cents);
// "$" and the amount's shortest decimal form with at least one decimal:
// $150.0, $99.5, $123.45.
QString shortAmount(std::int64_t cents);
// "($" short price ")" after an option's name: ($15.0), ($12.5); nothing
// for a free option.
QString optionPrice(double price);
// At least four digits, with leading zeros: 0007, 12345.
QString folio(qint64 number);
// A count of units with one decimal place, as receipts write it: 2.0.
QString unitsWithDecimal(qint64 units);
// A weight or quantity to dispatch with three decimals: 0.250.
QString threeDecimals(double quantity);

} // namespace PrintFormats

#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// What the operator may enter for a line: a weight, a price entered at the
// till, a quantity. A value outside these bounds is refused with the field's
// message; nothing here throws.
namespace entry_limits {

inline constexpr double kLargestWeight = 99.999; // kilos, to the gram
inline constexpr double kSmallestPrice = 0.01;
inline constexpr double kLargestPrice = 999999.99;
inline constexpr int kSmallestQuantity = 1;
inline constexpr int kLargestQuantity = 999;

QString weightMessage();
QString priceMessage();
QString quantityMessage();
// Shown when a tap or a merge would take a line above kLargestQuantity.
QString quantityLimitMessage();

// A weight typed on the pad: a plain decimal above 0 and at most 99.999.
std::optional<double> weightFromText(QStringView text);
// A price typed on the pad: a plain decimal from 0.01 to 999,999.99.
std::optional<double> priceFromText(QStringView text);

// The answer of a pad, a number or a text, read as the same decimal text.
std::optional<double> weightFromAnswer(const QVariant& answer);
std::optional<double> priceFromAnswer(const QVariant& answer);

// The weight, to the gram, that an amount buys at a price per kilo; nothing
// when no weight the line may take comes to that amount.
std::optional<double> weightForAmount(double amount, double pricePerKilo);

// A whole quantity from 1 to 999.
std::optional<int> quantityFromText(QStringView text);
bool isQuantity(qint64 quantity);

} // namespace entry_limits

#pragma once

#include "core/money/cents.h"

#include <QString>

// How the split editor writes quantities and amounts: the shortest decimal
// text, always with a digit after the point (1.0, 0.75, 12.5).
namespace split_amounts {

QString quantityText(double quantity);
// "$" followed by the amount: 2500 -> "$25.0".
QString amountText(money::Cents cents);

} // namespace split_amounts

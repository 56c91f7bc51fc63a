#pragma once

#include "core/money/cents.h"

#include <QString>
#include <QStringView>

#include <optional>

// Amounts of money the operator types: an opening fund, a counted amount, a
// cash flow, cash received, a payment's amount. Every such field takes at
// most 999,999.99 (99999999 cents) with at most two decimals; anything else
// is refused with the field's message and never sent, so what is stored,
// sent, shown and printed for one amount is the same number.
namespace amount_text {

inline constexpr money::Cents kLargestCents = 99'999'999;

// At most 999,999.99 (and not below its negative).
bool withinLimit(double amount);
// The typed text has no more than two decimals.
bool hasCents(QStringView text);

// The amount a text stands for: blanks around it ignored, a plain decimal
// (DESIGN's strict reader: no exponent, comma or thousands separator), at
// most two decimals, within the limit. Nothing for anything else.
std::optional<double> read(QStringView text);

QString tooLargeMessage();
QString decimalsMessage();

} // namespace amount_text

/*
 * Suggests round cash amounts by rounding the bill up to the next multiple of each note, working
 * in cents.
 */
#include "features/cash_desk/payment/domain/quick_cash_amounts.h"

#include "core/money/cents.h"

#include <algorithm>
#include <array>

QList<int> quickCashAmounts(double amount)
{
    constexpr std::array kNotes{5, 10, 20, 50, 100, 200, 500};
    const money::Cents cents = money::toCents(amount);
    QList<int> found;
    for (const int note : kNotes) {
        const money::Cents step = money::Cents(note) * 100;
        // The smallest multiple of the note strictly above the amount.
        const money::Cents above = (cents < 0 ? 0 : (cents / step + 1) * step);
        const int value = int(above / 100);
        if (!found.contains(value))
            found.append(value);
    }
    std::sort(found.begin(), found.end());
    return found.mid(0, 4);
}

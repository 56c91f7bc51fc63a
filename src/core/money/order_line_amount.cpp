/*
 * Adds prices as micros and rounds to cents only when a line's amount is complete; the order total
 * then sums those rounded lines.
 */
#include "core/money/order_line_amount.h"

#include "model/tickets/order_item.h"

namespace order_amounts {

namespace {

const QString kUnit = QStringLiteral("UNIT");

} // namespace

bool isSoldByUnit(const OrderItem& line)
{
    // The match is exact, so an empty or differently cased value makes the line a weighed one.
    return line.saleFor == kUnit;
}

double weighedQuantity(const OrderItem& line)
{
    // A weight of 0 counts as no weight.
    if (line.weight && *line.weight != 0)
        return *line.weight;
    return line.quantityToDispatch;
}

money::Micros optionsMicros(const OrderItem& line)
{
    money::Micros sum = 0;
    for (const Modifier& group : line.modifiersSelected) {
        for (const ModifierOption& option : group.options)
            sum += money::toMicros(option.price);
    }
    return sum;
}

money::Cents unitPriceWithOptionsCents(const OrderItem& line)
{
    return money::microsToCents(money::toMicros(line.price) + optionsMicros(line));
}

money::Cents lineCents(const OrderItem& line)
{
    const money::Micros price = money::toMicros(line.price);
    // Multiplying before rounding matters: 1.005 x 3 is 302 cents, while the rounded unit price of
    // 101 x 3 would be 303.
    if (isSoldByUnit(line))
        return money::timesCount(price + optionsMicros(line), line.quantity);
    return money::microsToCents(price + optionsMicros(line));
}

money::Cents weighedPriceCents(double pricePerKilo, double weight)
{
    return money::timesDecimal(money::toMicros(pricePerKilo), money::toMicros(weight));
}

money::Cents orderTotalCents(const QList<OrderItem>& lines)
{
    money::Cents total = 0;
    for (const OrderItem& line : lines)
        total += lineCents(line);
    return total;
}

} // namespace order_amounts

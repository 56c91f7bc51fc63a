#include "core/money/order_line_amount.h"

#include "core/money/cents.h"

namespace OrderLineAmount {

bool isSoldByUnit(const OrderItem& line)
{
    return line.saleFor == unitSale;
}

bool isWeighed(const OrderItem& line)
{
    return line.saleFor == weightSale;
}

double weightOf(const OrderItem& line)
{
    return line.weight.value_or(line.quantityToDispatch);
}

std::int64_t optionsCents(const OrderItem& line)
{
    std::int64_t sum = 0;
    for (const Modifier& modifier : line.modifiersSelected) {
        for (const ModifierOption& option : modifier.options)
            sum += Cents::fromAmount(option.price);
    }
    return sum;
}

std::int64_t cents(const OrderItem& line)
{
    if (isSoldByUnit(line))
        return (Cents::fromAmount(line.price) + optionsCents(line)) * line.quantity;
    if (isWeighed(line))
        return Cents::times(Cents::fromAmount(line.basePrice), weightOf(line)) + optionsCents(line);
    return Cents::fromAmount(line.price) + optionsCents(line);
}

} // namespace OrderLineAmount

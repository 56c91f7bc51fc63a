/*
 * Prints one order line for customer documents, and builds the line name that the kitchen order
 * shares. formatOrderLine writes the name with the amount, then the quantity with the unit price,
 * then the options and comments. Whether a line is sold by the unit decides how its quantity is
 * written.
 */
#include "features/printing/layouts/order_line_block.h"

#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/printing/layouts/print_formats.h"
#include "features/printing/layouts/print_styles.h"
#include "platform/escpos/escpos_document.h"

namespace {

// " 3.0 x $22.00" for units, " 0.750 x $285.00" for a weight and its price
// (the amount of that weight).
QString quantityRow(const OrderItem& line)
{
    // Units get a fixed ".0", so 3 prints as "3.0"; any other line prints its weighed quantity
    // with three decimals, so 0.75 prints as "0.750".
    const QString quantity = order_amounts::isSoldByUnit(line)
                                 ? PrintFormats::unitsWithDecimal(line.quantity)
                                 : PrintFormats::threeDecimals(order_amounts::weighedQuantity(line));
    const double unitPrice = line.price;
    return QStringLiteral(" ") + quantity + QStringLiteral(" x ") + PrintFormats::amount(money::toCents(unitPrice));
}

} // namespace

QString orderLineName(const OrderItem& line)
{
    // Both a missing variant and an empty one leave the plain name, so no empty brackets are
    // printed.
    if (line.variantSelected && !line.variantSelected->isEmpty())
        return line.name + QLatin1Char('(') + line.variantSelected->name + QLatin1Char(')');
    return line.name;
}

void formatOrderLine(const OrderItem& line, EscPosDocument& document)
{
    // The amount comes from lineCents, the same function the receipt total adds up, so the printed
    // lines and the total agree.
    document.row({{8, orderLineName(line), PrintStyles::plain},
                  {4, PrintFormats::amount(order_amounts::lineCents(line)), PrintStyles::right}});
    document.row({{12, quantityRow(line), PrintStyles::plain}});
    for (const Modifier& modifier : line.modifiersSelected) {
        // Options are listed without their modifier's name; a free option shows no price, as
        // optionPrice returns an empty text for it.
        for (const ModifierOption& option : modifier.options)
            document.row({{12, QStringLiteral("  +") + option.name + PrintFormats::optionPrice(option.price), PrintStyles::plain}});
    }
    if (!line.comments.isEmpty())
        document.text(QStringLiteral("  **") + line.comments, PrintStyles::bold);
}

/*
 * Turns an article, with the values entered on the pads, into an order line. The pad values are
 * put on the article first, the line is copied from it, and a weighed line without variants then
 * has its price worked out.
 */
#include "features/sales/presentation/product_entry/order_line_from_article.h"

#include "core/money/cents.h"
#include "core/money/order_line_amount.h"
#include "features/sales/presentation/product_entry/quick_add_plan.h"

OrderItem orderLineFromArticle(const Article& article)
{
    OrderItem line;
    line.id = article.id;
    line.articleId = article.id;
    line.name = article.name;
    line.color = article.color;
    line.price = article.price.value_or(0);
    // Without a base price the plain price stands in, and without either it is 0.
    line.basePrice = article.basePrice ? *article.basePrice : article.price.value_or(0);
    line.cost = article.cost.value_or(0);
    line.quantity = 1;
    line.hasVariant = article.hasVariant;
    line.variantSelected = std::nullopt;
    line.category = article.category;
    line.variants = article.variants;
    line.articleModifiers = article.articleModifiers;
    line.modifiersSelected = {};
    line.isReadOnly = false;
    line.saleFor = article.saleFor;
    line.weight = article.weight;
    line.hasVariablePrice = article.hasVariablePrice;
    line.comments = QString();
    line.isCanceled = false;
    line.quantityToDispatch = article.quantityToDispatch;
    return line;
}

OrderItem tappedLine(const Article& article, std::optional<double> padPrice, std::optional<double> padWeight)
{
    const OrderItem line = orderLineFromArticle(withPadValues(article, padPrice, padWeight));
    // With variants the price per kilo is not settled yet, so the line is left as copied.
    return padWeight && !article.hasVariant ? pricedForWeight(line, padPrice) : line;
}

OrderItem pricedForWeight(const OrderItem& line, std::optional<double> enteredPricePerKilo)
{
    const double perKilo = enteredPricePerKilo.value_or(line.basePrice);
    const double weight = order_amounts::weighedQuantity(line);
    // At 10.00 per kilo, 0.75 kilos give 750 cents: the price becomes 7.50 and the base price
    // 10.00.
    return line.withBasePrice(perKilo).withPrice(money::fromCents(order_amounts::weighedPriceCents(perKilo, weight)));
}

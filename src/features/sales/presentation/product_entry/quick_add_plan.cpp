/*
 * Works out from an article's own fields which questions a tap must ask, and merges the answers
 * into a copy of the article.
 */
#include "features/sales/presentation/product_entry/quick_add_plan.h"

namespace {

const QString kUnit = QStringLiteral("UNIT");
const QString kWeight = QStringLiteral("WEIGHT");

} // namespace

QuickAddPlan QuickAddPlan::of(const Article& article)
{
    QuickAddPlan plan;
    // With variants, askPrice stays false even when the article has no price, and hasModifiers is
    // not consulted because the detail opens anyway.
    if (article.hasVariant) {
        plan.askWeight = article.saleFor == kWeight;
        plan.openDetail = true;
        return plan;
    }
    const bool priced = article.price.has_value();
    plan.askPrice = !priced && (article.saleFor == kUnit || article.saleFor == kWeight);
    plan.askWeight = article.saleFor == kWeight;
    plan.openDetail = article.hasModifiers;
    return plan;
}

Article withPadValues(const Article& article, std::optional<double> price, std::optional<double> weight)
{
    Article out = article;
    if (price)
        out = out.withPrice(*price);
    if (weight)
        out = out.withWeight(*weight).withQuantityToDispatch(*weight);
    return out;
}

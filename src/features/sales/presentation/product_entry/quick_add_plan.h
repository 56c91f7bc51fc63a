#pragma once

#include "model/catalog/article.h"

// The steps a tap on an article takes before its line goes on the order.
struct QuickAddPlan {
    bool askPrice = false;  // no price of its own, and no variant to give one
    bool askWeight = false; // sold by weight
    bool openDetail = false; // variants or modifier groups to choose from

    bool operator==(const QuickAddPlan&) const = default;

    static QuickAddPlan of(const Article& article);
};

// The article with what the pads gave: the price (per kilo for a weighed
// article, see pricedForWeight) and the weight, which is also the quantity
// to dispatch.
Article withPadValues(const Article& article, std::optional<double> price, std::optional<double> weight);

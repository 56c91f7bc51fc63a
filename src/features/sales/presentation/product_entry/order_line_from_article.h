#pragma once

#include "model/catalog/article.h"
#include "model/tickets/order_item.h"

// The order line a tapped article becomes: one unit, no variant chosen, no
// options, no comments. A weighed article carries the weight entered; see
// pricedForWeight for its price.
OrderItem orderLineFromArticle(const Article& article);

// A weighed line priced for its weight: its price becomes the amount of the
// weight taken (price per kilo x weight, to the cent), as the back office
// reads it, and its base price the price per kilo. The price per kilo is
// the one entered on the pad, else the line's base price.
OrderItem pricedForWeight(const OrderItem& line, std::optional<double> enteredPricePerKilo);

// The line a tap on the article puts on the order (or hands to the product
// detail), with what the pads gave: a weighed article without variants is
// priced for its weight here; one with variants is priced on the detail,
// by its variant.
OrderItem tappedLine(const Article& article, std::optional<double> padPrice, std::optional<double> padWeight);

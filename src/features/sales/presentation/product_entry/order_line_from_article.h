#pragma once

#include "model/catalog/article.h"
#include "model/tickets/order_item.h"

// The order line a tapped article becomes: one unit, no variant chosen, no
// options, no comments. A weighed article carries its price per kilo and
// the weight entered.
OrderItem orderLineFromArticle(const Article& article);

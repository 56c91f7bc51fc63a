#pragma once

#include "model/catalog/article.h"
#include "model/tickets/order_item.h"

class CurrentOrderController;
class QWidget;

// How an article becomes an order line. The pads and the product detail are
// pushed on the router of `opener` (the screen the tap came from); their
// answers arrive only while `opener` and `order` live.
namespace product_entry {

// A tapped article: goes on the order at once, or after the price pad, the
// weight pad and the product detail that it needs. Leaving any of them
// without a value adds nothing.
void addArticle(const Article& article, CurrentOrderController& order, QWidget& opener);

// An unsent line of the order, opened on the product detail to be changed;
// the finished line takes the place of the one at `index`.
void editLine(const OrderItem& line, qsizetype index, CurrentOrderController& order, QWidget& opener);

} // namespace product_entry

#pragma once

#include "features/cash_desk/payment/domain/sale_close_request.h"

#include <QJsonObject>

// The bodies of the close requests. Amounts and weights travel as the
// decimals they stand for, never with binary noise.
namespace sale_close_json {

// A line goes out in one of two requests, which differ in small points.
enum class Use { addition, creation };

// "articleId", "variantId" (a chosen variant whose id is not 0), "quantity"
// (units, or the weight of a weighed line), "price", "saleFor" and
// "modifiers" (on addition only when options were chosen; always on
// creation, maybe empty). Keys follow the order of each request.
QJsonObject line(const OrderItem& line, Use use);

// {"items": the lines}, for adding lines to an open ticket.
QJsonObject addedItems(const QList<OrderItem>& lines);

// {"employeeId", "tpvId", "payments"}: closes an open ticket.
QJsonObject closeBody(const SaleCloseRequest& request);

// The header and "items" of a sale never saved, created as an open ticket
// so that its close can go by id.
QJsonObject createOpenBody(const SaleCloseRequest& request);

} // namespace sale_close_json

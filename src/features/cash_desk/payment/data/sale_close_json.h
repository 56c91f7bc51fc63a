#pragma once

#include "model/cash/unclosed_sale.h"

#include <QJsonObject>

// The bodies of the close requests. Amounts and weights travel as the
// decimals they stand for, never with binary noise.
namespace sale_close_json {

// {"employeeId", "tpvId", "payments"}: closes an open ticket.
QJsonObject closeBody(const UnclosedSale& sale);

// A sale never saved, created as an open ticket with its header and every
// line, so that its close can go by id and be checked by id.
QJsonObject createOpenBody(const UnclosedSale& sale);

} // namespace sale_close_json

/*
 * Writes an order as JSON from the members listed in BillInfo::fields.
 */
#include "model/tickets/bill_info.h"

#include "model/json/json_value.h"

QJsonObject BillInfo::toJson() const
{
    return fieldsToJson(*this);
}

/*
 * Reads one amount of a shift's close, taking 0 when the amount is missing, and writes it through
 * the struct's field list.
 */
#include "model/cash/shift_closing_amount.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

ShiftClosingAmount ShiftClosingAmount::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    ShiftClosingAmount a;
    a.paymentMethod = r.textOr(QStringLiteral("paymentMethod"));
    a.amount = r.amountOr(QStringLiteral("amount"), 0);
    return a;
}

QJsonObject ShiftClosingAmount::toJson() const
{
    return fieldsToJson(*this);
}

/*
 * Reads a payment method's total from a nested answer and writes it back flat, so toJson's output
 * cannot be fed to fromJson.
 */
#include "model/cash/shift_payment_total.h"

#include "model/json/json_reader.h"
#include "model/json/json_value.h"

ShiftPaymentTotal ShiftPaymentTotal::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    ShiftPaymentTotal t;
    t.amount = JsonReader(r.requiredObject(QStringLiteral("_sum"))).amountOr(QStringLiteral("amount"), 0);
    t.paymentMethod = r.requiredText(QStringLiteral("paymentMethod"));
    return t;
}

QJsonObject ShiftPaymentTotal::toJson() const
{
    return fieldsToJson(*this);
}

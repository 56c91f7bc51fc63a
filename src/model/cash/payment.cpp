/*
 * Makes changed copies of a payment, writes it as JSON and compares it. The copying methods are
 * const and leave the original as it was, so a caller has to use what they return.
 */
#include "model/cash/payment.h"

#include "model/fields/copy_with.h"
#include "model/json/json_value.h"

#include <tuple>

Payment Payment::withTicketId(qint64 v) const { return copyWith(*this, &Payment::ticketId, v); }
Payment Payment::withAmount(double v) const { return copyWith(*this, &Payment::amount, v); }
Payment Payment::withCashReceived(double v) const { return copyWith(*this, &Payment::cashReceived, v); }
Payment Payment::withPaymentMethod(const QString& v) const { return copyWith(*this, &Payment::paymentMethod, v); }
Payment Payment::withPaid(bool v) const { return copyWith(*this, &Payment::isPaid, v); }
Payment Payment::withAmountEdited(bool v) const { return copyWith(*this, &Payment::isAmountEdited, v); }
Payment Payment::withEmail(const std::optional<QString>& v) const { return copyWith(*this, &Payment::email, v); }

QJsonObject Payment::toJson() const
{
    // Starts from the full form and takes one key out, so a field added to the visitor reaches
    // both forms.
    QJsonObject out = toModelJson();
    out.remove(QStringLiteral("ticketId"));
    return out;
}

QJsonObject Payment::toModelJson() const
{
    return fieldsToJson(*this);
}

bool Payment::operator==(const Payment& o) const
{
    // The tuple holds references, so the payment is taken by reference: a by-value parameter would
    // be gone before the comparison.
    const auto compared = [](const Payment& p) {
        return std::tie(p.id, p.amount, p.paymentMethod, p.isPaid, p.isAmountEdited, p.email, p.cashReceived);
    };
    return compared(*this) == compared(o);
}

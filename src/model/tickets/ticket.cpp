/*
 * Reads tickets from JSON, writes them back and compares them. Reading fills a default Ticket key
 * by key and hands the nested employee, customer and items to their own readers. Writing walks the
 * field list in the header instead, so a new field has to be added to both paths.
 */
#include "model/tickets/ticket.h"

#include "model/fields/time_equality.h"
#include "model/json/json_reader.h"
#include "model/json/json_value.h"

#include <tuple>

namespace {

// Changes only how the moment is expressed, not the moment itself; an absent time stays absent.
std::optional<QDateTime> localTime(const std::optional<QDateTime>& value)
{
    return value ? std::optional<QDateTime>(value->toLocalTime()) : std::nullopt;
}

} // namespace

Ticket Ticket::withNameAndComments(const QString& newName, const QString& newComments) const
{
    Ticket copy = *this;
    copy.name = newName;
    copy.comments = newComments;
    copy.tpvId.reset();
    return copy;
}

Ticket Ticket::fromJson(const QJsonObject& json)
{
    const JsonReader r(json);
    Ticket t;
    t.id = r.requiredId(QStringLiteral("id"));
    t.folio = r.requiredInt(QStringLiteral("folio"));
    t.name = r.textOr(QStringLiteral("name"));
    t.deliveryMethod = r.textOr(QStringLiteral("deliveryMethod"));
    t.paymentMethod = r.textOr(QStringLiteral("paymentMethod"));
    t.comments = r.textOr(QStringLiteral("comments"));
    t.orderType = r.textOr(QStringLiteral("orderType"));
    t.status = r.requiredEnum<TicketStatus>(QStringLiteral("status"));
    t.employee = EmployeeRef::fromJson(r.requiredObject(QStringLiteral("employee")));
    t.closedAt = r.optionalIsoDate(QStringLiteral("closedAt"));
    if (const auto customer = r.optionalObject(QStringLiteral("customer")))
        t.customer = Customer::fromJson(*customer);
    t.items = r.requiredList(QStringLiteral("items"), &TicketItem::fromJson);
    t.createdAt = localTime(r.optionalIsoDate(QStringLiteral("createdAt")));
    const QString updatedAt = QStringLiteral("updatedAt");
    // Without its own key the ticket counts as last updated when it was created. createdAt must
    // therefore be read, and made local, before this line.
    t.updatedAt = r.has(updatedAt) ? localTime(r.optionalIsoDate(updatedAt)) : t.createdAt;
    t.folio3 = r.intOr(QStringLiteral("folio3"), 0);
    return t;
}

QJsonObject Ticket::toJson() const
{
    QJsonObject out = fieldsToJson(*this);
    // The shared field list visits tpvId too, so it is taken out after writing.
    out.remove(QStringLiteral("tpvId"));
    return out;
}

bool Ticket::operator==(const Ticket& o) const
{
    // Ties references, so no strings or items are copied. A field missing here is also ignored by
    // isEmpty(): a ticket with only a folio set still counts as empty.
    const auto compared = [](const Ticket& t) {
        return std::tie(t.id, t.name, t.deliveryMethod, t.paymentMethod, t.comments, t.orderType, t.status,
                        t.employee, t.customer, t.items, t.folio3);
    };
    return compared(*this) == compared(o) && sameTime(closedAt, o.closedAt) && sameTime(createdAt, o.createdAt)
        && sameTime(updatedAt, o.updatedAt);
}

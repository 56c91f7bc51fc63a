/*
 * Turns the server's closed tickets into receipts and compares them. Nested objects are handed to
 * the readers of the employee, customer, payments and items, and the closing time is moved into
 * one fixed zone. The status is not read from the JSON, so it keeps its default of CLOSED.
 */
#include "model/tickets/receipt.h"

#include "model/fields/time_equality.h"
#include "model/json/json_reader.h"

#include <QTimeZone>
#include <tuple>

namespace {

const QByteArray kReceiptZone = QByteArrayLiteral("America/Mexico_City");

} // namespace

Receipt Receipt::fromJson(const QJsonObject& json)
{
    // Looked up once: a receipts page reads many receipts.
    static const QTimeZone zone(kReceiptZone);
    // Checked on each call, before any field is read, because an invalid zone could not give a
    // usable local closing time.
    if (!zone.isValid())
        throw DecodeException(QStringLiteral("No se encontró la zona horaria \"%1\"").arg(QString::fromLatin1(kReceiptZone)));
    const JsonReader r(json);
    Receipt t;
    t.id = r.requiredId(QStringLiteral("id"));
    // The folio comes from "folio2"; "folio3" is a separate value that may be missing and then
    // becomes 0.
    t.folio = r.requiredInt(QStringLiteral("folio2"));
    t.name = r.textOr(QStringLiteral("name"));
    t.deliveryMethod = r.textOr(QStringLiteral("deliveryMethod"));
    t.paymentMethod = r.textOr(QStringLiteral("paymentMethod"));
    t.comments = r.textOr(QStringLiteral("comments"));
    t.orderType = r.textOr(QStringLiteral("orderType"));
    t.employee = EmployeeRef::fromJson(r.requiredObject(QStringLiteral("employee")));
    if (const auto customer = r.optionalObject(QStringLiteral("customer")))
        t.customer = Customer::fromJson(*customer);
    // A receipt without a closing time keeps none: inventing one would put
    // the sale on another day of the receipts list and of the printed ticket.
    if (const auto closedAt = r.optionalIsoDate(QStringLiteral("closedAt")))
        t.closedAt = closedAt->toTimeZone(zone);
    t.payments = r.requiredList(QStringLiteral("payments"), &ReceiptPayment::fromJson);
    t.items = r.requiredList(QStringLiteral("items"), &TicketItem::fromJson);
    t.tpvId = r.optionalInt(QStringLiteral("tpvId"));
    t.folio3 = r.intOr(QStringLiteral("folio3"), 0);
    return t;
}

bool Receipt::operator==(const Receipt& o) const
{
    // closedAt stays out of the tuple because QDateTime's own == compares only the instant, while
    // sameTime also tells UTC from other times.
    const auto compared = [](const Receipt& r) {
        return std::tie(r.id, r.folio, r.tpvId, r.name, r.deliveryMethod, r.paymentMethod, r.comments, r.orderType,
                        r.status, r.employee, r.customer, r.folio3, r.payments, r.items);
    };
    return compared(*this) == compared(o) && sameTime(closedAt, o.closedAt);
}

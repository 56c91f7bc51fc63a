/*
 * Answers the search for a restaurant's tickets by status, page by page. The filter comes from the
 * JSON body and the paging from the URL's query. Matching tickets are collected and sorted before
 * the page is cut, so pages follow one order, and totals are computed only for the tickets on the
 * page. Nothing is written.
 */
#include "back_office_data.h"
#include "routes/refusing.h"
#include "routes/route_groups.h"
#include "routes/ticket_lines.h"
#include "routes/views.h"
#include "sim_router.h"

#include <QDateTime>

#include <algorithm>

namespace {

using ticket_lines::Refusal;

constexpr qint64 kDefaultPerPage = 10;

// A positive integer of the query, or the default when absent.
qint64 positiveQueryNumber(const SimRequest& request, const QString& key, qint64 fallback)
{
    // Only a missing key takes the default; one that is present but empty, zero, negative or not a
    // number is refused.
    if (!request.query.hasQueryItem(key))
        return fallback;
    bool ok = false;
    const qint64 value = request.query.queryItemValue(key).toLongLong(&ok);
    if (!ok || value < 1)
        throw Refusal{400, QStringLiteral("El parámetro %1 no es válido").arg(key)};
    return value;
}

QDateTime closedAt(const QJsonObject& ticket)
{
    return QDateTime::fromString(ticket.value(QStringLiteral("closedAt")).toString(), Qt::ISODateWithMs);
}

// The restaurant's tickets of that status, the latest closed first, one page
// of them; an empty page past the end.
SimResponse searchTickets(const BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    const QString invalid = views::invalidBody(body, {{QStringLiteral("search"), QJsonValue::String},
                                                      {QStringLiteral("restaurantId"), QJsonValue::Double}});
    if (!invalid.isEmpty())
        throw Refusal{400, invalid};
    // The "search" text is compared with the whole status, case included; it does not look into
    // names or lines. The body can be dereferenced because invalidBody has already refused a
    // missing one.
    const QString status = body->value(QStringLiteral("search")).toString();
    const qint64 restaurantId = body->value(QStringLiteral("restaurantId")).toInteger();
    const qint64 perPage = positiveQueryNumber(request, QStringLiteral("per_page"), kDefaultPerPage);
    const qint64 page = positiveQueryNumber(request, QStringLiteral("page"), 1);

    QList<QJsonObject> found;
    for (const QJsonValue& value : data.rows(QStringLiteral("tickets"))) {
        const QJsonObject ticket = value.toObject();
        if (ticket.value(QStringLiteral("restaurantId")).toInteger() == restaurantId
            && ticket.value(QStringLiteral("status")).toString() == status)
            found.append(ticket);
    }
    // Being stable, the sort leaves tickets closed at the same moment in the order of the table,
    // so repeated requests page through them alike.
    std::stable_sort(found.begin(), found.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return closedAt(a) > closedAt(b);
    });

    QJsonArray list;
    // For page 3 of 10 per page, first is 20; with 25 tickets found the loop stops at 25 and lists
    // five.
    const qint64 first = (page - 1) * perPage;
    for (qint64 i = first; i < std::min<qint64>(first + perPage, found.size()); ++i)
        list.append(ticket_lines::withTotals(found[i]));
    return SimResponse::data(list);
}

} // namespace

void addTicketSearchRoutes(SimRouter& router, BackOfficeData& data)
{
    const BackOfficeData* d = &data;
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets/search"),
               refusingWith(&SimResponse::error, [d](const SimRequest& r) { return searchTickets(*d, r); }));
}

#include "back_office_data.h"
#include "routes/money.h"
#include "routes/refusing.h"
#include "routes/route_groups.h"
#include "routes/ticket_lines.h"
#include "routes/ticket_rows.h"
#include "sim_router.h"

#include <QHash>

#include <cmath>

namespace {

using ticket_lines::Refusal;
using ticket_lines::kItems;
using ticket_rows::kTickets;

const QString kQuantity = QStringLiteral("quantity");
const QString kDispatch = QStringLiteral("quantityToDispatch");
constexpr qint64 kMicrosPerUnit = 1'000'000;

// A quantity in millionths; -1 when it is no number, so that it moves
// nothing and holds less than any move.
qint64 quantityMicros(const QJsonValue& value)
{
    return ticket_lines::decimalMicros(value).value_or(-1);
}

double decimal(qint64 micros)
{
    return double(micros) / 1e6;
}

// The quantity to move out of each line of the ticket, by line id, checked
// against what each line holds. Nothing is changed before every line passed.
QHash<qint64, qint64> movedQuantities(const QJsonArray& posted, const QJsonArray& lines)
{
    QHash<qint64, qint64> moved;
    for (const QJsonValue& value : posted) {
        const QJsonObject item = value.toObject();
        const QJsonValue id = item.value(QStringLiteral("itemId"));
        const qint64 quantity = quantityMicros(item.value(kQuantity));
        if (!id.isDouble() || quantity <= 0)
            throw Refusal{400, QStringLiteral("Cada producto necesita itemId y una cantidad mayor a 0")};
        moved[id.toInteger()] += quantity;
    }
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QJsonValue& l) {
            return l.toObject().value(QStringLiteral("id")).toInteger(-1) == it.key();
        });
        if (line == lines.end())
            throw Refusal{400, QStringLiteral("El producto %1 no pertenece al ticket").arg(it.key())};
        const QJsonObject held = line->toObject();
        if (it.value() > quantityMicros(held.value(kQuantity)))
            throw Refusal{400, QStringLiteral("Cantidad mayor a la del producto %1").arg(it.key())};
        if (held.value(QStringLiteral("saleFor")).toString() == QStringLiteral("UNIT") && it.value() % kMicrosPerUnit != 0)
            throw Refusal{400, QStringLiteral("El producto %1 se divide en unidades enteras").arg(it.key())};
    }
    return moved;
}

bool isWeighed(const QJsonObject& line)
{
    return line.value(QStringLiteral("saleFor")).toString() != QStringLiteral("UNIT");
}

// A weighed line's price is the amount of its weight: part of the weight
// takes its share of the price, to the cent, and the rest keeps the
// remainder, so that the two parts add up to the line.
qint64 movedPriceCents(const QJsonObject& line, qint64 quantity)
{
    const qint64 held = quantityMicros(line.value(kQuantity));
    const qint64 price = money::centsOf(line.value(QStringLiteral("price"))).value_or(0);
    if (held <= 0)
        return price;
    return qint64(std::llround(double(price) * double(quantity) / double(held)));
}

// The moved part of a line, as a line of the new ticket.
QJsonObject movedLine(QJsonObject line, qint64 quantity, qint64 lineId, qint64 ticketId, qint64& groupId)
{
    if (isWeighed(line))
        line.insert(QStringLiteral("price"), money::text(movedPriceCents(line, quantity)));
    line.insert(QStringLiteral("id"), lineId);
    line.insert(QStringLiteral("ticketId"), ticketId);
    line.insert(kQuantity, decimal(quantity));
    if (line.contains(kDispatch))
        line.insert(kDispatch, decimal(quantity));
    QJsonArray groups;
    for (const QJsonValue& value : line.value(QStringLiteral("modifiers")).toArray()) {
        QJsonObject group = value.toObject();
        group.insert(QStringLiteral("id"), groupId++);
        groups.append(group);
    }
    line.insert(QStringLiteral("modifiers"), groups);
    return line;
}

// Moves the listed quantities out of an open ticket into a new open ticket
// with the same header, named as the request says. All or nothing.
SimResponse moveAndCreate(BackOfficeData& data, const SimRequest& request)
{
    const auto body = request.jsonObject();
    if (!body)
        throw Refusal{400, QStringLiteral("Cuerpo inválido")};
    const QJsonObject source =
        ticket_rows::openTicketOrRefuse(data, body->value(QStringLiteral("ticketId")).toInteger(-1));
    if (!body->value(QStringLiteral("name")).isString() || body->value(QStringLiteral("name")).toString().trimmed().isEmpty())
        throw Refusal{400, QStringLiteral("El campo name es requerido")};
    const QJsonArray posted = body->value(kItems).toArray();
    if (posted.isEmpty())
        throw Refusal{400, QStringLiteral("El campo items es requerido")};
    const QJsonArray lines = source.value(kItems).toArray();
    const QHash<qint64, qint64> moved = movedQuantities(posted, lines);

    QJsonObject header;
    for (const char* key : {"employee", "deliveryMethod", "paymentMethod", "orderType"})
        header.insert(QLatin1String(key), source.value(QLatin1String(key)));
    header.insert(QStringLiteral("name"), body->value(QStringLiteral("name")).toString());
    header.insert(QStringLiteral("comments"), body->value(QStringLiteral("comments")).toString());
    header.insert(QStringLiteral("updatedAt"), ticket_rows::now());
    // Kept without lines: its lines are the moved parts, numbered below.
    const qint64 createdId = ticket_rows::keepNewTicket(
        data, source.value(QStringLiteral("restaurantId")).toInteger(), header, QJsonArray());

    qint64 lineId = ticket_lines::nextLineId(data);
    qint64 groupId = ticket_lines::nextModifierId(data);
    QJsonArray kept;
    QJsonArray taken;
    for (const QJsonValue& value : lines) {
        QJsonObject line = value.toObject();
        const qint64 id = line.value(QStringLiteral("id")).toInteger(-1);
        const qint64 quantity = moved.value(id, 0);
        if (quantity > 0)
            taken.append(movedLine(line, quantity, lineId++, createdId, groupId));
        const qint64 left = quantityMicros(line.value(kQuantity)) - quantity;
        if (left <= 0)
            continue;
        if (quantity > 0) {
            if (isWeighed(line)) {
                const qint64 price = money::centsOf(line.value(QStringLiteral("price"))).value_or(0);
                line.insert(QStringLiteral("price"), money::text(price - movedPriceCents(line, quantity)));
            }
            line.insert(kQuantity, decimal(left));
            if (line.contains(kDispatch))
                line.insert(kDispatch, decimal(left));
        }
        kept.append(line);
    }
    data.update(kTickets, createdId, {{kItems, taken}});
    data.update(kTickets, source.value(QStringLiteral("id")).toInteger(), {{kItems, kept}, {QStringLiteral("updatedAt"), ticket_rows::now()}});
    return SimResponse::data(ticket_lines::withTotals(*data.find(kTickets, createdId)), 201);
}

} // namespace

void addTicketSplitRoutes(SimRouter& router, BackOfficeData& data)
{
    BackOfficeData* d = &data;
    router.add(QStringLiteral("POST"), QStringLiteral("/tickets/move-and-create"),
               refusingWith(&SimResponse::error, [d](const SimRequest& r) { return moveAndCreate(*d, r); }));
}

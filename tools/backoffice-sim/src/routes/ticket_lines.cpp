/*
 * Turns posted ticket items into stored lines and works out what lines and tickets cost.
 * fromPosted numbers the lines and their modifier groups on from the highest stored ids, and
 * storedLine fills each line from the article and the posted values. Totals are not put into the
 * line there: withTotals computes them when a ticket is shown. Money is calculated in whole
 * millionths and rounded to cents once per line.
 */
#include "routes/ticket_lines.h"

#include "back_office_data.h"
#include "routes/money.h"
#include "routes/refusing.h"

#include <cmath>

namespace ticket_lines {

namespace {

// Price times quantity, both in millionths, can outgrow 64 bits: 10,000 times 1,000 is 1e10 times
// 1e9, or 1e19, above the limit of about 9.2e18. The __extension__ mark keeps pedantic builds from
// warning about the type.
__extension__ typedef __int128 Wide;

// Rounds halves away from zero. Integer division cuts towards zero, so negative values are
// mirrored first: 125,000 over 10,000 gives 13, and -125,000 gives -13.
qint64 rounded(Wide value, Wide divisor)
{
    const Wide half = divisor / 2;
    return qint64(value >= 0 ? (value + half) / divisor : -((-value + half) / divisor));
}

// Only a missing or null value is replaced; a stored 0 or empty text is kept.
QJsonValue valueOr(const QJsonObject& row, const QString& key, const QJsonValue& fallback)
{
    const QJsonValue value = row.value(key);
    return value.isUndefined() || value.isNull() ? fallback : value;
}

// The name of the variant the article offers in the restaurant under that id.
QString variantName(const QJsonObject& article, qint64 variantId, qint64 restaurantId)
{
    // The variant has to be offered in this very restaurant and marked available; an entry that
    // fails one of the tests is passed over, and running out of entries is the refusal below.
    for (const QJsonValue& value : article.value(QStringLiteral("availableItems")).toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("variantId")).toInteger(-1) == variantId
            && item.value(QStringLiteral("restaurantId")).toInteger(-1) == restaurantId
            && item.value(QStringLiteral("available")).toBool())
            return item.value(QStringLiteral("variant")).toObject().value(QStringLiteral("name")).toString();
    }
    throw Refusal{400, QStringLiteral("Variante no disponible")};
}

// nextId is a reference so that the numbering runs on from one line of the ticket to the next. It
// numbers the group within the ticket, while modifierId keeps pointing at the stored modifier.
QJsonArray chosenGroups(const BackOfficeData& data, const QJsonArray& posted, qint64& nextId)
{
    QJsonArray groups;
    for (const QJsonValue& value : posted) {
        const QJsonObject chosen = value.toObject();
        const QJsonObject group = rowOrRefuse(data, QStringLiteral("modifiers"),
                                              chosen.value(QStringLiteral("modifierId")).toInteger(-1),
                                              Refusal{400, QStringLiteral("Modificador no encontrado")});
        QJsonArray options;
        for (const QJsonValue& optionId : chosen.value(QStringLiteral("optionIds")).toArray()) {
            QJsonObject found;
            for (const QJsonValue& option : group.value(QStringLiteral("options")).toArray()) {
                // The fallbacks differ so that a posted id that cannot be read does not match an
                // option without an id.
                if (option.toObject().value(QStringLiteral("id")).toInteger(-1) == optionId.toInteger(-2))
                    found = option.toObject();
            }
            if (found.isEmpty())
                throw Refusal{400, QStringLiteral("Opción no encontrada")};
            // Name, price and cost are copied from the stored option, not from the request, so a
            // later change to the modifier does not alter the ticket.
            options.append(QJsonObject{{QStringLiteral("name"), found.value(QStringLiteral("name"))},
                                       {QStringLiteral("price"), found.value(QStringLiteral("price"))},
                                       {QStringLiteral("cost"), found.value(QStringLiteral("cost"))}});
        }
        groups.append(QJsonObject{{QStringLiteral("id"), nextId++},
                                  {QStringLiteral("modifierId"), group.value(QStringLiteral("id"))},
                                  {QStringLiteral("name"), group.value(QStringLiteral("name"))},
                                  {QStringLiteral("options"), options}});
    }
    return groups;
}

QJsonObject storedLine(const BackOfficeData& data, const QJsonObject& posted, qint64 ticketId, qint64 restaurantId,
                       qint64 lineId, qint64& nextModifierId)
{
    // Numbers sent as text are refused here, although decimalMicros can read them. The first
    // missing field is the one named.
    for (const char* key : {"articleId", "quantity", "price"}) {
        if (!posted.value(QLatin1String(key)).isDouble())
            throw Refusal{400, QStringLiteral("El campo %1 es requerido").arg(QLatin1String(key))};
    }
    const QJsonObject article = rowOrRefuse(data, QStringLiteral("articles"),
                                            posted.value(QStringLiteral("articleId")).toInteger(-1),
                                            Refusal{400, QStringLiteral("Artículo no encontrado")});
    // A line without saleFor is sold by unit. Any other text than UNIT makes it a weighed line,
    // here and in lineCents.
    const QString saleFor = posted.value(QStringLiteral("saleFor")).toString(QStringLiteral("UNIT"));
    const bool byUnit = saleFor == QStringLiteral("UNIT");
    const QJsonValue price = posted.value(QStringLiteral("price"));
    // Name, description and cost come from the article, price and quantity from the request. For a
    // weighed line the base price falls back from the article's basePrice to its price and then to
    // the posted price: posted 3.00, with a null basePrice and an article price of 12.00, stores
    // 12.00.
    QJsonObject line{
        {QStringLiteral("id"), lineId},
        {QStringLiteral("ticketId"), ticketId},
        {QStringLiteral("articleId"), article.value(QStringLiteral("id"))},
        {QStringLiteral("article"),
         QJsonObject{{QStringLiteral("id"), article.value(QStringLiteral("id"))},
                     {QStringLiteral("categoryId"),
                      article.value(QStringLiteral("category")).toObject().value(QStringLiteral("id"))}}},
        {QStringLiteral("name"), article.value(QStringLiteral("name"))},
        {QStringLiteral("description"), article.value(QStringLiteral("description")).toString()},
        {QStringLiteral("price"), price},
        // A weighed line's base price is the article's price per kilo.
        {QStringLiteral("basePrice"),
         byUnit ? price : valueOr(article, QStringLiteral("basePrice"), valueOr(article, QStringLiteral("price"), price))},
        {QStringLiteral("cost"), valueOr(article, QStringLiteral("cost"), 0)},
        {QStringLiteral("quantity"), posted.value(QStringLiteral("quantity"))},
        {QStringLiteral("saleFor"), saleFor},
        {QStringLiteral("comments"), posted.value(QStringLiteral("comments")).toString()},
        {QStringLiteral("modifiers"),
         chosenGroups(data, posted.value(QStringLiteral("modifiers")).toArray(), nextModifierId)},
    };
    if (!byUnit)
        line.insert(QStringLiteral("quantityToDispatch"), posted.value(QStringLiteral("quantity")));
    // Tests for the key, not the value: a variantId posted as null still has to match a variant,
    // and without the key the line has no variantName.
    if (posted.contains(QStringLiteral("variantId")))
        line.insert(QStringLiteral("variantName"),
                    variantName(article, posted.value(QStringLiteral("variantId")).toInteger(-1), restaurantId));
    return line;
}

} // namespace

// Reads a number or a numeric text as whole millionths, so 12.5 and "12.5" both give 12,500,000.
// Rounding removes the small binary error of the double. Null, infinite and unreadable values give
// nothing, as does a decimal comma, and the caller decides what that means.
std::optional<qint64> decimalMicros(const QJsonValue& value)
{
    bool ok = value.isDouble();
    double number = value.toDouble();
    if (value.isString())
        number = value.toString().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return std::llround(number * 1e6);
}

// Line ids are unique across the tickets, which lets a combined ticket take over lines without
// renumbering them. With no lines stored the result is 1.
qint64 nextLineId(const BackOfficeData& data)
{
    qint64 next = 1;
    for (const QJsonValue& ticket : data.rows(QStringLiteral("tickets"))) {
        for (const QJsonValue& line : ticket.toObject().value(kItems).toArray())
            next = std::max(next, line.toObject().value(QStringLiteral("id")).toInteger() + 1);
    }
    return next;
}

// Modifier groups have their own sequence, apart from the line ids, so the same number may occur
// in both.
qint64 nextModifierId(const BackOfficeData& data)
{
    qint64 next = 1;
    for (const QJsonValue& ticket : data.rows(QStringLiteral("tickets"))) {
        for (const QJsonValue& line : ticket.toObject().value(kItems).toArray()) {
            for (const QJsonValue& group : line.toObject().value(QStringLiteral("modifiers")).toArray())
                next = std::max(next, group.toObject().value(QStringLiteral("id")).toInteger() + 1);
        }
    }
    return next;
}

QJsonArray fromPosted(const BackOfficeData& data, const QJsonValue& posted, qint64 ticketId, qint64 restaurantId)
{
    if (!posted.isArray())
        throw Refusal{400, QStringLiteral("El campo items es requerido")};
    // Both counters are read once, because the new lines are not in the store while they are being
    // built. A line uses one line id but any number of group ids: starting at 11 and 5, a first
    // line with two groups takes 11 with 5 and 6, and the next line takes 12 and starts at group
    // 7.
    qint64 lineId = nextLineId(data);
    qint64 modifierId = nextModifierId(data);
    QJsonArray lines;
    for (const QJsonValue& value : posted.toArray()) {
        if (!value.isObject())
            throw Refusal{400, QStringLiteral("Línea inválida")};
        lines.append(storedLine(data, value.toObject(), ticketId, restaurantId, lineId++, modifierId));
    }
    return lines;
}

// Dividing millionths by 10,000 gives cents. A weighed line of 3.456 without options is 3,456,000,
// or 345.6, and rounds to 346 cents.
qint64 lineCents(const QJsonObject& line)
{
    // What cannot be read counts as nothing.
    qint64 options = 0;
    for (const QJsonValue& group : line.value(QStringLiteral("modifiers")).toArray()) {
        for (const QJsonValue& option : group.toObject().value(QStringLiteral("options")).toArray())
            options += decimalMicros(option.toObject().value(QStringLiteral("price"))).value_or(0);
    }
    const Wide price = decimalMicros(line.value(QStringLiteral("price"))).value_or(0);
    // A weighed line's price is the amount of its weight: no factor.
    if (line.value(QStringLiteral("saleFor")).toString() != QStringLiteral("UNIT"))
        return rounded(price + options, 10'000);
    // Two factors in millionths make the product a million times larger again, hence the second
    // divisor. Price 12.50 with a 1.50 option, three times: 14,000,000 times 3,000,000 over 1e10
    // is 4,200 cents. Options are thus charged once per unit.
    const Wide quantity = decimalMicros(line.value(QStringLiteral("quantity"))).value_or(0);
    return rounded((price + options) * quantity, Wide(1'000'000) * 10'000);
}

QJsonObject withTotals(const QJsonObject& ticket)
{
    QJsonObject view = ticket;
    QJsonArray lines;
    // Adds the rounded line amounts so that the total equals the sum of the lines shown: two lines
    // of 1.004 give 100 cents each and 200 together, where rounding the sum at the end would give
    // 201.
    qint64 total = 0;
    for (const QJsonValue& value : ticket.value(kItems).toArray()) {
        QJsonObject line = value.toObject();
        const qint64 cents = lineCents(line);
        total += cents;
        line.insert(QStringLiteral("total"), money::text(cents));
        lines.append(line);
    }
    // The lines were changed as copies, so they have to be put back into the view. A ticket
    // without items gets an empty array and a total of zero.
    view.insert(kItems, lines);
    view.insert(QStringLiteral("total"), money::text(total));
    return view;
}

} // namespace ticket_lines

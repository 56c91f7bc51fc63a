/*
 * Builds the JSON text of a kitchen order by driving one OrderedJsonWriter from top to bottom. The
 * header fields come first, then one object per line, then the delivery method and the time; the
 * helpers write into the same writer, so the order of the calls is the order of the keys. The test
 * message takes the same path with a made-up order, so it has the layout of a real one.
 */
#include "features/kitchen/domain/kitchen_order_message.h"

#include "features/kitchen/domain/ordered_json_writer.h"

namespace {

// A line "Café" with the variant "Grande" becomes "Café (Grande)". A variant without a name is
// ignored, which avoids "Café ()".
QString productName(const OrderItem& line)
{
    if (line.variantSelected && !line.variantSelected->name.isEmpty())
        return line.name + QStringLiteral(" (") + line.variantSelected->name + QStringLiteral(")");
    return line.name;
}

// A modifier without options still gets its key, as "options":[].
void writeModifier(OrderedJsonWriter& json, const Modifier& modifier)
{
    json.beginObject();
    json.key(QStringLiteral("id")).integer(modifier.id);
    json.key(QStringLiteral("categoryId")).integer(modifier.categoryId);
    json.key(QStringLiteral("name")).string(modifier.name);
    json.key(QStringLiteral("options")).beginArray();
    for (const ModifierOption& option : modifier.options) {
        json.beginObject();
        json.key(QStringLiteral("id")).integer(option.id);
        json.key(QStringLiteral("name")).string(option.name);
        json.key(QStringLiteral("price")).decimal(option.price);
        json.key(QStringLiteral("cost")).decimal(option.cost);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Called between beginArray and endArray of the products. Comments and modifiers are written even
// when empty, as "" and [], so no key ever drops out.
void writeProduct(OrderedJsonWriter& json, const OrderItem& line, bool cancellation)
{
    json.beginObject();
    json.key(QStringLiteral("id")).integer(line.id);
    json.key(QStringLiteral("qty")).integer(line.quantity);
    json.key(QStringLiteral("name")).string(productName(line));
    json.key(QStringLiteral("comments")).string(line.comments);
    json.key(QStringLiteral("modifiers")).beginArray();
    for (const Modifier& modifier : line.modifiersSelected)
        writeModifier(json, modifier);
    json.endArray();
    json.key(QStringLiteral("isPrepared")).boolean(false);
    json.key(QStringLiteral("isCanceled")).boolean(cancellation);
    json.endObject();
}

} // namespace

// Converted before formatting, because the text names no zone: 08:00 UTC on a terminal two hours
// ahead is written as 10:00:00. The quotes make the T a literal character of the format.
QString kitchenOrderTime(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

// Lines are neither filtered nor checked here: an empty list gives "products":[], so the caller
// decides whether a message is worth sending.
QByteArray buildKitchenOrderMessage(const KitchenOrderHeader& header, const QList<OrderItem>& lines,
                                    bool cancellation)
{
    OrderedJsonWriter json;
    json.beginObject();
    json.key(QStringLiteral("id")).integer(header.ticketId);
    json.key(QStringLiteral("name")).string(header.ticketName);
    json.key(QStringLiteral("comments")).string(header.comments);
    json.key(QStringLiteral("employee")).string(header.employeeName);
    json.key(QStringLiteral("products")).beginArray();
    for (const OrderItem& line : lines)
        writeProduct(json, line, cancellation);
    json.endArray();
    json.key(QStringLiteral("deliveryMethod")).string(kKitchenDeliveryMethod);
    json.key(QStringLiteral("orderedAt")).string(kitchenOrderTime(header.orderedAt));
    json.endObject();
    return json.text();
}

QByteArray buildKitchenTestMessage(const QDateTime& now)
{
    OrderItem product;
    product.id = 1;
    product.quantity = 1;
    product.name = QStringLiteral("Producto de prueba");
    product.saleFor = QStringLiteral("UNIT");
    const KitchenOrderHeader header{.ticketId = 1,
                                    .ticketName = QStringLiteral("Orden de prueba"),
                                    .comments = {},
                                    .employeeName = QStringLiteral("Propietario"),
                                    .orderedAt = now};
    return buildKitchenOrderMessage(header, {product}, false);
}

/*
 * Fills out a seed in dependency order: categories first, then modifier groups that point at a
 * category, then articles that point at both. Rows are appended to copies of the seed's arrays and
 * numbered on from the highest id there. Every random choice draws from the single m_state, so
 * adding, removing or moving one draw changes the rows generated after it. That state and
 * m_nextAvailableItemId carry on between calls, so a second grown on the same object continues the
 * sequence instead of repeating it.
 */
#include "catalogue_generator.h"

#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const QString kIdKey = QStringLiteral("id");

const std::array kGroupNames = {
    "Antojitos", "Sopas", "Ensaladas", "Mariscos", "Carnes", "Aves", "Pastas", "Postres",
    "Bebidas frías", "Bebidas calientes", "Cervezas", "Vinos", "Cócteles", "Desayunos", "Infantil",
    "Panadería", "Guarniciones", "Temporada", "Promociones", "Comida corrida",
};
const std::array kDishes = {
    "Tacos", "Quesadilla", "Torta", "Enchiladas", "Sopa", "Ensalada", "Hamburguesa", "Burrito",
    "Tostada", "Agua fresca", "Café", "Pastel", "Flan", "Cerveza", "Limonada", "Pozole", "Tamal",
    "Chilaquiles", "Molletes", "Huarache",
};
const std::array kFillings = {
    "de pollo", "de res", "al pastor", "de cerdo", "de camarón", "vegetariana", "de queso", "de frijol",
    "de nopal", "de hongos", "de chorizo", "especial", "de la casa", "de temporada", "de mango",
    "de jamaica", "de horchata", "de chocolate", "de vainilla", "de tamarindo",
};
const std::array kDescriptions = {
    "Receta de la casa", "Con tortillas hechas a mano", "Incluye guarnición del día",
    "Preparado al momento, pregunte por los ingredientes", "Porción para compartir",
};
const std::array kColors = {
    "#FF7043", "#FFB300", "#8D6E63", "#26A69A", "#5C6BC0", "#EC407A",
    "#6D4C41", "#43A047", "#78909C", "#AB47BC", "#29B6F6", "#D4E157",
};
const std::array kModifierNames = {
    "Tamaño de porción", "Salsa extra", "Guarnición", "Temperatura", "Punto de cocción",
    "Tipo de pan", "Tipo de tortilla", "Aderezo", "Hielo", "Acompañamiento",
};
const std::array kOptionNames = {
    "Sencillo", "Doble", "Sin picante", "Picante", "Extra queso", "Sin cebolla", "Frío", "Al tiempo",
};
// The variant families of the demo seed: ids and names as it holds them.
const std::array<std::array<std::pair<int, const char*>, 3>, 3> kVariantFamilies = {{
    {{{1, "Chico"}, {2, "Mediano"}, {3, "Grande"}}},
    {{{4, "Medio litro"}, {5, "Litro"}, {0, nullptr}}},
    {{{6, "Sencilla"}, {7, "Doble"}, {0, nullptr}}},
}};

// Wraps the index round the table, so an id can be passed as it is: 27 among the 20 group names
// gives entry 7, "Postres". The index must not be negative.
template <std::size_t N>
QString pick(const std::array<const char*, N>& names, int index)
{
    return QString::fromUtf8(names[std::size_t(index) % N]);
}

qint64 maxId(const QJsonArray& rows, const QString& key = kIdKey)
{
    qint64 max = 0;
    for (const QJsonValue& row : rows)
        max = std::max(max, row.toObject().value(key).toInteger());
    return max;
}

QString priceText(int cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}

} // namespace

CatalogueGenerator::CatalogueGenerator(const QJsonObject& seed) : m_seed(seed)
{
    for (const QJsonValue& restaurant : seed.value(QStringLiteral("restaurants")).toArray())
        m_restaurantIds.append(restaurant.toObject().value(kIdKey).toInteger());
    // Variant items are numbered across all articles, so the counter starts past the highest one
    // in the whole seed: after 12 the first new item gets 13.
    for (const QJsonValue& article : seed.value(QStringLiteral("articles")).toArray())
        m_nextAvailableItemId = std::max(m_nextAvailableItemId,
                                         maxId(article.toObject().value(QStringLiteral("availableItems")).toArray()) + 1);
}

// Steps the state by a constant and mixes the bits of the result. Unsigned arithmetic wraps round
// by definition, so overflow is part of the method.
quint64 CatalogueGenerator::next()
{
    quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

QJsonObject CatalogueGenerator::grown(int articles)
{
    const QJsonArray categories = grownCategories();
    const QJsonArray modifiers = grownModifiers(categories);
    QJsonArray rows = m_seed.value(QStringLiteral("articles")).toArray();
    // Counting on from the highest id rather than from the number of rows avoids duplicates when
    // the seed has gaps: ids 1, 2 and 9 grown to five articles add 10 and 11.
    qint64 id = maxId(rows);
    while (rows.size() < articles)
        rows.append(article(++id, categories, modifiers));

    QJsonObject seed = m_seed;
    seed.insert(QStringLiteral("categories"), categories);
    seed.insert(QStringLiteral("modifiers"), modifiers);
    seed.insert(QStringLiteral("articles"), rows);
    return seed;
}

QJsonArray CatalogueGenerator::grownCategories()
{
    QJsonArray categories = m_seed.value(QStringLiteral("categories")).toArray();
    qint64 id = maxId(categories);
    // Name and colour follow from the id without a random draw: category 27 is "Postres 27" with
    // colour entry 3, since 27 % 12 = 3.
    while (categories.size() < kCategories) {
        ++id;
        categories.append(QJsonObject{
            {kIdKey, id},
            {QStringLiteral("name"), QStringLiteral("%1 %2").arg(pick(kGroupNames, int(id))).arg(id)},
            {QStringLiteral("color"), pick(kColors, int(id))},
        });
    }
    return categories;
}

QJsonArray CatalogueGenerator::grownModifiers(const QJsonArray& categories)
{
    QJsonArray modifiers = m_seed.value(QStringLiteral("modifiers")).toArray();
    qint64 id = maxId(modifiers);
    // Option ids are unique across all groups, not just within one, so the search covers every
    // group of the seed.
    qint64 optionId = 0;
    for (const QJsonValue& modifier : modifiers)
        optionId = std::max(optionId, maxId(modifier.toObject().value(QStringLiteral("options")).toArray()));
    while (modifiers.size() < kModifierGroups) {
        ++id;
        QJsonArray options;
        const int count = 2 + below(4);
        for (int i = 0; i < count; ++i) {
            // About half the options are free; the others cost 5.00 to 30.00 in steps of 5.00.
            const int cents = chance(50) ? 0 : 500 * (1 + below(6));
            // Prices come as numbers or as numeric texts, as the back office sends them.
            const QJsonValue price = chance(50) ? QJsonValue(priceText(cents)) : QJsonValue(cents / 100.0);
            options.append(QJsonObject{
                {kIdKey, ++optionId},
                {QStringLiteral("name"), pick(kOptionNames, int(optionId))},
                {QStringLiteral("price"), price},
                {QStringLiteral("cost"), priceText(cents / 3)},
            });
        }
        // The categories were filled up to kCategories beforehand, so the bound is above zero,
        // which below needs because it divides by it.
        const QJsonObject category = categories.at(below(int(categories.size()))).toObject();
        modifiers.append(QJsonObject{
            {kIdKey, id},
            {QStringLiteral("categoryId"), category.value(kIdKey)},
            {QStringLiteral("name"), QStringLiteral("%1 %2").arg(pick(kModifierNames, int(id))).arg(id)},
            {QStringLiteral("options"), options},
        });
    }
    return modifiers;
}

QJsonObject CatalogueGenerator::article(qint64 id, const QJsonArray& categories, const QJsonArray& modifiers)
{
    const QJsonObject category = categories.at(below(int(categories.size()))).toObject();
    // From 15.00 to 314.50 in steps of 0.50.
    const int cents = 1500 + 50 * below(600);
    const bool weighed = chance(3);
    // Weighed articles always have a price. The second draw is skipped for them, so about 2% of
    // the rest are free-priced.
    const bool freePrice = !weighed && chance(2);

    // The category is embedded in the {"id": n} shape that BackOfficeData::expand resolves, while
    // its colour is copied into the article. Article 42 gets the reference "GEN-000042" and the
    // 13-digit bar code "7509000000042"; ending the name with the id keeps generated names apart.
    // Integer division rounds the cost down: 1550 cents give "5.16".
    QJsonObject row{
        {kIdKey, id},
        {QStringLiteral("name"), QStringLiteral("%1 %2 %3").arg(pick(kDishes, below(int(kDishes.size()))),
                                                               pick(kFillings, below(int(kFillings.size()))))
                                     .arg(id)},
        {QStringLiteral("description"), chance(50) ? QString() : pick(kDescriptions, below(int(kDescriptions.size())))},
        {QStringLiteral("reference"), QStringLiteral("GEN-%1").arg(id, 6, 10, QLatin1Char('0'))},
        {QStringLiteral("barCode"), QStringLiteral("7509%1").arg(id, 9, 10, QLatin1Char('0'))},
        {QStringLiteral("quantity"), 0},
        {QStringLiteral("color"), category.value(QStringLiteral("color"))},
        {QStringLiteral("saleFor"), weighed ? QStringLiteral("WEIGHT") : QStringLiteral("UNIT")},
        {QStringLiteral("category"), QJsonObject{{kIdKey, category.value(kIdKey)}}},
        {QStringLiteral("cost"), priceText(cents / 3)},
        {QStringLiteral("hasVariants"), false},
        {QStringLiteral("hasModifiers"), false},
    };
    // A free-priced article has no price key at all, rather than a zero.
    if (!freePrice) {
        const QJsonValue price = chance(50) ? QJsonValue(priceText(cents)) : QJsonValue(cents / 100.0);
        row.insert(QStringLiteral("price"), price);
        if (weighed)
            row.insert(QStringLiteral("basePrice"), price);
    }
    // About one article in a hundred replaces the zero quantity by 5 to 24; the quantity to
    // dispatch is 0 to 4 and so stays below it.
    if (chance(1)) {
        row.insert(QStringLiteral("quantity"), 5 + below(20));
        row.insert(QStringLiteral("quantityToDispatch"), below(5));
    }
    // Weighed articles never get variants; for the others, insert overwrites the false set above.
    if (!weighed && chance(15)) {
        row.insert(QStringLiteral("hasVariants"), true);
        row.insert(QStringLiteral("availableItems"), availableItems());
    }
    if (chance(25)) {
        row.insert(QStringLiteral("hasModifiers"), true);
        row.insert(QStringLiteral("articleModifiers"), articleModifiers(modifiers));
    }
    return row;
}

// Crosses one family, chosen for the whole article, with every restaurant: two restaurants and the
// litre family give four items. Availability and price are drawn per item, so the same variant can
// differ between restaurants. Without restaurants the array is empty.
QJsonArray CatalogueGenerator::availableItems()
{
    QJsonArray items;
    const auto& family = kVariantFamilies[std::size_t(below(int(kVariantFamilies.size())))];
    for (qint64 restaurantId : m_restaurantIds) {
        for (const auto& [variantId, name] : family) {
            // Shorter families are padded to three entries with a null name.
            if (!name)
                continue;
            QJsonObject item{
                {kIdKey, m_nextAvailableItemId++},
                {QStringLiteral("variantId"), variantId},
                {QStringLiteral("restaurantId"), restaurantId},
                {QStringLiteral("available"), !chance(10)},
                {QStringLiteral("variant"), QJsonObject{{kIdKey, variantId}, {QStringLiteral("name"), QString::fromUtf8(name)}}},
            };
            // A variant without a price is sold at a price entered at the till.
            if (!chance(10))
                item.insert(QStringLiteral("price"), priceText(1500 + 50 * below(600)));
            items.append(item);
        }
    }
    return items;
}

QJsonArray CatalogueGenerator::articleModifiers(const QJsonArray& modifiers)
{
    QJsonArray chosen;
    const int first = below(int(modifiers.size()));
    chosen.append(QJsonObject{{QStringLiteral("modifier"), QJsonObject{{kIdKey, modifiers.at(first).toObject().value(kIdKey)}}}});
    if (chance(40)) {
        // The offset from first runs from 1 to size - 1, so the second group always differs: with
        // 30 groups, first 28 and a draw of 5 give 34 % 30 = 4. This needs at least two groups,
        // which kModifierGroups ensures.
        const int second = (first + 1 + below(int(modifiers.size()) - 1)) % int(modifiers.size());
        chosen.append(
            QJsonObject{{QStringLiteral("modifier"), QJsonObject{{kIdKey, modifiers.at(second).toObject().value(kIdKey)}}}});
    }
    return chosen;
}

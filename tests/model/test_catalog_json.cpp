/*
 * Checks that articles come out the same by two routes: Article::fromJson on a parsed tree, and
 * ArticleList::fromAnswer on the raw answer text, whose encoded bytes are then built back into
 * entities. One table of accepted documents and one of refused ones are run through both. For a
 * refused document the tree route must name the bad key and the bulk route must decline. The
 * remaining tests cover writing, changed copies and the small catalogue entities. Most expected
 * articles start from minimalArticle, which mirrors articleJson, so the two have to change
 * together.
 */
#include "model/catalog/article.h"
#include "model/catalog/delivery_method.h"
#include "model/catalog/payment_method.h"
#include "model/box/box_adapters.h"
#include "model/box/box_frames.h"
#include "model/catalog/article_list.h"
#include "model/records/typed_records.h"
#include "support/entity_to_string.h"

#include <QtTest>

// Lets Article be a column type for addColumn and QFETCH, which pass values through QVariant. It
// has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(Article)

namespace {

// The restaurant every article here is read for; available items that carry another restaurant's
// id are dropped.
constexpr qint64 kRestaurant = 7;

// The smallest article the server may send.
QJsonObject articleJson(const QJsonObject& extra = {})
{
    // These three keys are the required ones: refusesBadArticles_data removes each in turn and
    // expects an error. Anything in extra replaces a key of the same name.
    QJsonObject json = jsonObject(R"({"id": 5, "color": "#ff0000", "category": {"id": 2, "name": "Bebidas"}})");
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// What articleJson() without extras must read as. With no price sent the article has a variable
// price; the fields not set here keep the defaults of Article.
Article minimalArticle()
{
    Article a;
    a.id = 5;
    a.color = QStringLiteral("#ff0000");
    a.category = Category{2, QStringLiteral("Bebidas"), QString()};
    a.hasVariablePrice = true;
    return a;
}

QJsonObject availableItem(qint64 variantId, bool available, qint64 restaurantId, const QString& price)
{
    QJsonObject item{{"variantId", variantId},
                     {"available", available},
                     {"restaurantId", restaurantId},
                     {"variant", QJsonObject{{"name", QStringLiteral("V%1").arg(variantId)}}}};
    // A null QString leaves the price key out altogether, whereas an empty one would still be sent
    // as "". Prices are text because the reader refuses a number for a variant.
    if (!price.isNull())
        item.insert("price", price);
    return item;
}

// The article of an article search's answer holding the same JSON text,
// encoded straight from it as the download stores a catalogue, then built
// back as the store builds it; nothing when that path declines it.
std::optional<Article> readInBulk(const QJsonObject& json)
{
    // Wraps the article as the single element of data, the shape fromAnswer expects.
    const QByteArray answer = "{\"data\":[" + QJsonDocument(json).toJson(QJsonDocument::Compact) + "]}";
    const std::optional<ArticleList> list = ArticleList::fromAnswer(answer, kRestaurant);
    if (!list)
        return std::nullopt;
    // The builder gets a bare pointer and size, so the encoded bytes have to stay alive until it
    // returns.
    const QByteArray& bytes = list->encoded();
    const auto articles = storedEntities<ArticleModel>(BoxFrames::buildValue(bytes.constData(), bytes.size(), typedRecordAdapters()));
    // One article went in, so any other outcome is a broken encoder or builder. It aborts instead
    // of returning nothing, because nothing means declined and refusesBadArticles would count that
    // as a pass.
    if (!articles || articles->size() != 1)
        qFatal("the encoded answer is not one article");
    return articles->first();
}

} // namespace

class TestCatalogJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsArticles_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<Article>("expected");

        QTest::newRow("minimal: no price means a variable price, UNIT, empty lists")
            << articleJson() << minimalArticle();

        // A sent price fills both price and basePrice and clears the variable price flag.
        Article priced = minimalArticle();
        priced.price = 12.0;
        priced.basePrice = 12.0;
        priced.hasVariablePrice = false;
        QTest::newRow("number price is also the base price") << articleJson({{"price", 12}}) << priced;

        // An article's own price may be a number or decimal text: "12.50" reads as 12.5.
        Article textPrice = priced;
        textPrice.price = 12.5;
        textPrice.basePrice = 12.5;
        QTest::newRow("price as decimal text") << articleJson({{"price", "12.50"}}) << textPrice;

        // A base price alone does not fill in the price, so the article still counts as having a
        // variable price.
        Article weighed = minimalArticle();
        weighed.basePrice = 80.0;
        weighed.saleFor = QStringLiteral("WEIGHT");
        QTest::newRow("base price without price")
            << articleJson({{"basePrice", "80"}, {"saleFor", "WEIGHT"}}) << weighed;

        Article dispatched = minimalArticle();
        dispatched.quantity = 3.0;
        dispatched.quantityToDispatch = 3.0;
        QTest::newRow("quantityToDispatch defaults to quantity") << articleJson({{"quantity", 3}}) << dispatched;

        // Quantity 3 is sent as text and the dispatch amount as the number 1.5; the sent 1.5 must
        // win over the default of 3.
        Article ownDispatch = dispatched;
        ownDispatch.quantityToDispatch = 1.5;
        QTest::newRow("quantityToDispatch when sent")
            << articleJson({{"quantity", "3"}, {"quantityToDispatch", 1.5}}) << ownDispatch;

        // Both barCode and barcode are sent with different texts, so a reader that took the wrong
        // key would show "ignored".
        Article texts = minimalArticle();
        texts.name = QStringLiteral("Café");
        texts.description = QStringLiteral("Americano");
        texts.reference = QStringLiteral("R-1");
        texts.barcode = QStringLiteral("750100");
        texts.cost = 4.25;
        texts.hasModifiers = true;
        QTest::newRow("barcode is read from barCode")
            << articleJson({{"name", "Café"}, {"description", "Americano"}, {"reference", "R-1"},
                            {"barCode", "750100"}, {"barcode", "ignored"}, {"cost", "4.25"}, {"hasModifiers", true}})
            << texts;

        // An explicit null behaves like a missing key, so the result is the minimal article again,
        // variable price included.
        Article nulls = minimalArticle();
        QTest::newRow("null keys take their defaults")
            << articleJson({{"name", QJsonValue::Null}, {"price", QJsonValue::Null}, {"saleFor", QJsonValue::Null},
                            {"availableItems", QJsonValue::Null}})
            << nulls;

        // Only the first item qualifies: the second is not available and the third belongs to
        // restaurant 99.
        const QJsonArray items{availableItem(1, true, kRestaurant, "10.00"), availableItem(2, false, kRestaurant, "11"),
                               availableItem(3, true, 99, "12")};
        Article withVariants = minimalArticle();
        withVariants.hasVariant = true;
        withVariants.variants = {Variant{1, "V1", 10.0, 0, {}, {}, 0, false}};
        QTest::newRow("only available variants of this restaurant")
            << articleJson({{"hasVariants", true}, {"availableItems", items}}) << withVariants;

        // The flag is taken from hasVariants and not worked out from the list, so it stays false
        // while variant 1 is kept.
        Article noFlag = withVariants;
        noFlag.hasVariant = false;
        QTest::newRow("variants are kept even without hasVariants")
            << articleJson({{"availableItems", items}}) << noFlag;

        // An explicit false is not the same as a missing key: here the same items are discarded,
        // while the row above keeps them.
        QTest::newRow("hasVariants false drops the available items")
            << articleJson({{"hasVariants", false}, {"availableItems", items}}) << minimalArticle();

        // The null QString passed below makes availableItem omit the price, which leaves the
        // variant's price unset and marks it variable.
        Article variablePriceVariant = minimalArticle();
        variablePriceVariant.variants = {Variant{4, "V4", std::nullopt, 0, {}, {}, 0, true}};
        QTest::newRow("variant without price has a variable price")
            << articleJson({{"availableItems", QJsonArray{availableItem(4, true, kRestaurant, QString())}}})
            << variablePriceVariant;

        Article unnamedVariant = minimalArticle();
        unnamedVariant.variants = {Variant{6, QString(), 3.0, 0, {}, {}, 0, false}};
        QTest::newRow("variant without a variant object has no name")
            << articleJson({{"availableItems",
                             QJsonArray{QJsonObject{{"variantId", 6}, {"available", true},
                                                    {"restaurantId", kRestaurant}, {"price", "3"}}}}})
            << unnamedVariant;

        // The first option mixes a text price and a number cost, and both are accepted. The second
        // sends neither, so both become 0.
        Article modifiers = minimalArticle();
        modifiers.articleModifiers = {
            Modifier{30, 2, "Salsas", {ModifierOption{1, "Roja", 5.5, 1.0}, ModifierOption{2, "Verde", 0, 0}}}};
        // The text is parsed as an object, so the array sits under a throwaway key "a" and is
        // taken out with value.
        QTest::newRow("modifier groups are unwrapped from their element")
            << articleJson({{"articleModifiers",
                             jsonObject(R"({"a": [{"modifier": {"id": 30, "categoryId": 2, "name": "Salsas",
                                 "options": [{"id": 1, "name": "Roja", "price": "5.50", "cost": 1},
                                             {"id": 2, "name": "Verde"}]}}]})")
                                 .value("a")}})
            << modifiers;
    }

    void readsArticles()
    {
        QFETCH(QJsonObject, json);
        QFETCH(Article, expected);
        const Article actual = Article::fromJson(json, kRestaurant);
        QCOMPARE(actual, expected);
        // quantity is not compared, so check it on its own
        QCOMPARE(actual.quantity, expected.quantity);
        const std::optional<Article> bulk = readInBulk(json);
        // Must come before the dereferences below: QVERIFY leaves the test function on failure, so
        // an empty optional is never read.
        QVERIFY(bulk);
        QCOMPARE(*bulk, expected);
        QCOMPARE(bulk->quantity, expected.quantity);
    }

    void refusesBadArticles_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("key");

        // Extras can only add or replace keys, so the documents with a missing key are built by
        // removing it.
        QJsonObject noCategory = articleJson();
        noCategory.remove("category");
        QTest::newRow("category is required") << noCategory << "category";
        QJsonObject noColor = articleJson();
        noColor.remove("color");
        QTest::newRow("color is required") << noColor << "color";
        QJsonObject noId = articleJson();
        noId.remove("id");
        QTest::newRow("id is required") << noId << "id";
        // Ids are stricter than prices: numeric text is not converted.
        QTest::newRow("id must be an integer") << articleJson({{"id", "5"}}) << "id";
        QTest::newRow("id must not be fractional") << articleJson({{"id", 5.5}}) << "id";
        QTest::newRow("id zero") << articleJson({{"id", 0}}) << "id";
        QTest::newRow("negative id") << articleJson({{"id", -3}}) << "id";
        // This is 2^53 + 2. Above 2^53 a double no longer has a separate value for each integer,
        // so an id of that size may already have been rounded to a neighbour.
        QTest::newRow("id beyond what a double holds exactly") << articleJson({{"id", 9007199254740994.0}}) << "id";
        // The item is available and of the right restaurant, so it is not one the reader drops,
        // and its zero id has to be refused.
        QTest::newRow("variant id zero")
            << articleJson({{"availableItems", QJsonArray{QJsonObject{{"variantId", 0}, {"available", true},
                                                                       {"restaurantId", kRestaurant}}}}})
            << "variantId";
        QTest::newRow("price text that is no number") << articleJson({{"price", "doce"}}) << "price";
        QTest::newRow("price of another type") << articleJson({{"price", true}}) << "price";
        // Qt's conversion from text to double accepts "inf", so a successful conversion alone is
        // not enough.
        QTest::newRow("price must be finite") << articleJson({{"price", "inf"}}) << "price";
        QTest::newRow("name of another type") << articleJson({{"name", 3}}) << "name";
        QTest::newRow("category without name")
            << articleJson({{"category", QJsonObject{{"id", 2}}}}) << "name";
        // Unlike the article's own price, a variant's price is accepted only as text.
        QTest::newRow("variant price sent as a number")
            << articleJson({{"availableItems", QJsonArray{QJsonObject{{"variantId", 1}, {"available", true},
                                                                       {"restaurantId", kRestaurant},
                                                                       {"price", 10}}}}})
            << "price";
        // Leaving the variant object out gives a variant without a name, but once the object is
        // there its name is required.
        QTest::newRow("variant object without a name")
            << articleJson({{"availableItems",
                             QJsonArray{QJsonObject{{"variantId", 1}, {"available", true},
                                                    {"restaurantId", kRestaurant}, {"variant", QJsonObject{}}}}}})
            << "name";
        QTest::newRow("modifier element without its modifier")
            << articleJson({{"articleModifiers", QJsonArray{QJsonObject{}}}}) << "modifier";
        QTest::newRow("modifier without options")
            << articleJson({{"articleModifiers",
                             QJsonArray{QJsonObject{{"modifier", QJsonObject{{"id", 1}, {"categoryId", 2},
                                                                             {"name", "Salsas"}}}}}}})
            << "options";
        QTest::newRow("availableItems of another type") << articleJson({{"availableItems", "x"}}) << "availableItems";
    }

    void refusesBadArticles()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, key);
        // The tree route is checked for the key it names; the quotes keep "id" from matching
        // within "variantId".
        const QString message = decodeError([&] { Article::fromJson(json, kRestaurant); });
        QVERIFY2(message.contains(u'"' + key + u'"'), qPrintable(message));
        // Declined, so that the download reads it through the tree, which gives this error.
        QVERIFY(!readInBulk(json));
    }

    void writesArticlesWithTheirOwnKeys()
    {
        // The reader takes barCode and hasVariants, while the writer uses barcode and hasVariant,
        // as the checks below pin.
        Article a = Article::fromJson(articleJson({{"barCode", "750"}, {"hasVariants", true}}), kRestaurant);
        a = a.withWeight(0.5);
        const QJsonObject json = a.toJson();
        QCOMPARE(json.value("barcode").toString(), QStringLiteral("750"));
        QVERIFY(!json.contains("barCode"));
        QCOMPARE(json.value("hasVariant").toBool(), true);
        QVERIFY(!json.contains("hasVariants"));
        QCOMPARE(json.value("weight").toDouble(), 0.5);
        // The article has no price, and comparing with Null proves that the key is still written,
        // because a missing key would give Undefined.
        QCOMPARE(json.value("price"), QJsonValue(QJsonValue::Null));
        QCOMPARE(json.value("category").toObject(), (QJsonObject{{"id", 2}, {"name", "Bebidas"}, {"color", ""}}));

        // the writer is not the reader's inverse: the bar code is lost on the way back
        const Article back = Article::fromJson(json, kRestaurant);
        QVERIFY(back != a);
        // The written text sits under barcode, which the reader does not look at.
        QCOMPARE(back.barcode, QString());
    }

    void copiesArticles()
    {
        const Article a = Article::fromJson(articleJson({{"price", 10}, {"quantity", 2}}), kRestaurant);
        const Article priced = a.withPrice(15);
        QCOMPARE(priced.price, std::optional<double>(15));
        // Changing the price leaves the base price at 10, the value read from the document.
        QCOMPARE(priced.basePrice, a.basePrice);
        QCOMPARE(a.withQuantityToDispatch(0.75).quantityToDispatch, 0.75);
        // Setting the amount to dispatch does not touch the weight, which stays unset.
        QCOMPARE(a.withQuantityToDispatch(0.75).weight, std::nullopt);
    }

    void copiesVariantsAndModifiers()
    {
        const Variant v{1, "Grande", 10.0, 1, "r", "b", 2, false};
        QCOMPARE(v.withPrice(12).price, std::optional<double>(12));
        // Called without an argument, withPrice clears the price instead of keeping the old one.
        QCOMPARE(v.withPrice().price, std::nullopt);
        QCOMPARE(v.withPrice(12).name, v.name);

        const Modifier m{3, 4, "Salsas", {ModifierOption{1, "Roja", 1, 0}}};
        // In the same way, withOptions without an argument gives a group with no options.
        QCOMPARE(m.withOptions().options, QList<ModifierOption>());
        QCOMPARE(m.withOptions({ModifierOption{2, "Verde", 0, 0}}).options.first().name, QStringLiteral("Verde"));
    }

    void modifierMapRoundTrips()
    {
        // a group stored in a catalogue cell passes through its map form
        const Modifier m{3, 4, "Salsas", {ModifierOption{1, "Roja", 5.5, 1.25}, ModifierOption{2, "Verde", 0, 0}}};
        // For a modifier the writer and reader do fit together, unlike for an article. This reader
        // takes the group itself, without the "modifier" wrapper that surrounds it in an article's
        // list.
        QCOMPARE(Modifier::fromJson(m.toJson()), m);
        QCOMPARE(m.toJson().keys(), (QStringList{"categoryId", "id", "name", "options"}));
    }

    void readsSmallCatalogueEntities()
    {
        // A category may come without a color and then has an empty one, although an article is
        // refused without its own color.
        QCOMPARE(Category::fromJson(jsonObject(R"({"id": 1, "name": "Postres"})")), (Category{1, "Postres", ""}));
        QCOMPARE(Category::fromJson(jsonObject(R"({"id": 1, "name": "Postres", "color": "#fff"})")),
                 (Category{1, "Postres", "#fff"}));
        QCOMPARE(DeliveryMethod::fromJson(jsonObject(R"({"id": 2, "name": "Para llevar", "isDefault": true})")),
                 (DeliveryMethod{2, "Para llevar", true}));
        QCOMPARE(PaymentMethod::fromJson(jsonObject(R"({"id": 1, "name": "Efectivo"})")),
                 (PaymentMethod{1, "Efectivo"}));

        // A delivery method must say whether it is the default; a missing isDefault is refused and
        // not read as false.
        QVERIFY(decodeError([] { DeliveryMethod::fromJson(jsonObject(R"({"id": 2, "name": "x"})")); })
                    .contains("\"isDefault\""));
        QVERIFY(decodeError([] { PaymentMethod::fromJson(jsonObject(R"({"id": 2})")); }).contains("\"name\""));
        // A decimal comma makes the text invalid: "1,5" is refused, and not read as 1 or 15.
        QVERIFY(decodeError([] { ModifierOption::fromJson(jsonObject(R"({"id": 2, "name": "x", "cost": "1,5"})")); })
                    .contains("\"cost\""));
    }

    // Every field here has a non-empty or true value, so one lost in writing or reading would show
    // up as a difference.
    void smallEntitiesRoundTrip()
    {
        const Category c{4, "Bebidas", "#00ff00"};
        QCOMPARE(Category::fromJson(c.toJson()), c);
        const DeliveryMethod d{2, "Comer aquí", true};
        QCOMPARE(DeliveryMethod::fromJson(d.toJson()), d);
        const PaymentMethod p{1, "Efectivo"};
        QCOMPARE(PaymentMethod::fromJson(p.toJson()), p);
    }
};

QTEST_GUILESS_MAIN(TestCatalogJson)
#include "test_catalog_json.moc"

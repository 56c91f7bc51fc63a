/*
 * Checks that turning a search answer straight into stored bytes gives exactly what building the
 * articles and encoding them gives. builtThenEncoded() is the reference, going through
 * QJsonDocument's tree; for each answer the transcoder accepts, its bytes must equal the
 * reference's, and for the others it must return nothing. Further tests check that a RecordLayout
 * is refused unless it fits the record's schema, and that parseDecimal() reads bytes and QString
 * alike.
 */
#include "model/article_encoding/article_transcoder.h"
#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/errors/decode_exception.h"
#include "model/json/decimal_parsing.h"
#include "model/records/typed_records.h"
#include "support/article_search_answers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace ArticleSearchAnswers;

namespace {

// Matches restaurantId 1 in the answers below, so variants with 1 belong to this restaurant and
// those with 2 to another.
constexpr qint64 kRestaurant = 1;

// Articles whose names and descriptions take every length up to 40 bytes,
// some with two-byte letters.
QByteArray textsOfEveryLength()
{
    QByteArray articles;
    // For example n = 27 gives a name of 27 times b (27 % 26 = 1) and a description of 13 x and
    // one ñ, 15 bytes for 14 letters. n = 0 gives two empty texts and no leading comma.
    for (int n = 0; n <= 40; ++n) {
        const QByteArray name = QByteArray(n, 'a' + char(n % 26));
        const QByteArray accented = QByteArray(n / 2, 'x') + QByteArray("\xc3\xb1").repeated(n % 2);
        articles += (n > 0 ? "," : "") + article("\"name\":\"" + name + "\",\"description\":\"" + accented + "\"");
    }
    return body(articles);
}

// The elements of the answer's "data" read as articles through
// QJsonDocument's tree, as any other answer is read.
QList<Article> readThroughTheTree(const QByteArray& answer)
{
    QList<Article> articles;
    // QJsonValue's conversions do not fail: a "data" that is missing or no list reads as an empty
    // array, and an element that is no object reaches fromJson() as an empty one.
    for (const QJsonValue& element : QJsonDocument::fromJson(answer).object().value(QStringLiteral("data")).toArray())
        articles.append(Article::fromJson(element.toObject(), kRestaurant));
    return articles;
}

// What the download stores otherwise: the articles built, then encoded; or
// why that failed.
QByteArray builtThenEncoded(const QByteArray& answer)
{
    // A failure becomes bytes too. If the transcoder accepts an answer that cannot be built, the
    // comparison then shows the reason as the expected value instead of the test ending in an
    // exception.
    try {
        return encodedTypedValue(storedList<ArticleModel>(readThroughTheTree(answer)));
    } catch (const DecodeException& error) {
        return "decode error: " + error.message().toUtf8();
    } catch (const BoxError& error) {
        return "refused: " + QByteArray(error.what());
    }
}

// Members for the inside of an article object, hence no outer braces. The elements differ in what
// decides about a variant: another restaurant, available as false, missing or a text, restaurantId
// as 1.0 or a text, and variant given, null or left out.
const QByteArray kVariants = R"("hasVariants":true,"availableItems":[)"
                             R"({"variantId":7,"available":true,"restaurantId":1,"price":"3.5","variant":{"name":"Grande"}},)"
                             R"({"variantId":8,"available":true,"restaurantId":2,"price":"4"},)"
                             R"({"variantId":9,"available":false,"restaurantId":1,"price":"4"},)"
                             R"({"variantId":10,"available":true,"restaurantId":1.0,"variant":null},)"
                             R"({"variantId":11,"restaurantId":1},)"
                             R"({"variantId":12,"available":"true","restaurantId":1,"price":"1"},)"
                             R"({"variantId":13,"available":true,"restaurantId":"1"}])";
// Covers an option with price and cost, one with a null price and no cost, a negative and a zero
// categoryId, an empty option list, and an unknown key beside "modifier".
const QByteArray kModifiers = R"("hasModifiers":true,"articleModifiers":[)"
                              R"({"modifier":{"id":3,"categoryId":-4,"name":"Salsas","options":[)"
                              R"({"id":1,"name":"Brava","price":"0.5","cost":0.1},{"id":2,"name":"Alioli","price":null}]}},)"
                              R"({"modifier":{"id":4,"categoryId":0,"name":"Vacío","options":[]},"extra":1}])";

} // namespace

class TestArticleTranscoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there.
    void writesTheBytesOfTheBuiltArticles_data();
    void writesTheBytesOfTheBuiltArticles();
    void writesTheBenchmarksCatalogue();
    void refusesASchemaItDoesNotWrite();
    void plainDecimalsReadAsQtReadsThem();
};

// The second column says whether the transcoder must accept the answer. The rows carry no expected
// bytes, because the reference way works them out from the same answer.
void TestArticleTranscoder::writesTheBytesOfTheBuiltArticles_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("transcoded");

    QTest::newRow("plain") << body(article(R"("name":"Caña","price":2.5,"cost":"1.2","quantity":3)")) << true;
    QTest::newRow("every key")
        << body(article(R"("name":"Tarta","description":"De queso","reference":"R-1","barCode":"8412345678905",)"
                        R"("price":"4.50","basePrice":"9","cost":1,"quantity":2,"quantityToDispatch":1,)"
                        R"("saleFor":"WEIGHT","hasVariants":false,"hasModifiers":false)"))
        << true;
    QTest::newRow("no optional key") << body(article({})) << true;
    QTest::newRow("empty list") << body("") << true;
    QTest::newRow("nulls take the defaults")
        << body(article(R"("name":null,"description":null,"price":null,"basePrice":null,"cost":null,"quantity":null,)"
                        R"("saleFor":null,"hasVariants":null,"hasModifiers":null,"availableItems":null,)"
                        R"("articleModifiers":null,"quantityToDispatch":null,"reference":null,"barCode":null)"))
        << true;
    QTest::newRow("basePrice and quantityToDispatch default to price and quantity")
        << body(article(R"("price":"7.25","quantity":4)")) << true;
    QTest::newRow("variants of this and other restaurants, unavailable ones") << body(article(kVariants)) << true;
    QTest::newRow("hasVariants false drops the variants")
        << body(article(R"("hasVariants":false,"availableItems":[{"variantId":1,"available":true,"restaurantId":1}])"))
        << true;
    // A text where a list belongs is accepted here, since hasVariants is false and the value does
    // not matter then.
    QTest::newRow("hasVariants false leaves odd variants unread")
        << body(article(R"("hasVariants":false,"availableItems":"no")")) << true;
    QTest::newRow("modifiers with options") << body(article(kModifiers)) << true;
    // 1E2 is 100 and 2.5e-3 is 0.0025. A minus zero differs from zero in its sign bit alone, which
    // the comparison of bytes would show.
    QTest::newRow("numbers in every form")
        << body(article(R"("price":12,"cost":"4.25","quantity":1E2,"basePrice":2.5e-3,"quantityToDispatch":-0.0)"))
        << true;
    // Spaces around the number, a bare point at the end, an exponent and a plus sign must all give
    // the same stored bytes as the reference.
    QTest::newRow("numbers as texts a plain decimal does not cover")
        << body(article(R"("price":" 12.5 ","cost":"-0","quantity":"5.","basePrice":"1e3","quantityToDispatch":"+1")"))
        << true;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; the nearest one is
    // 9007199254740992. Both ways have to treat it alike.
    QTest::newRow("integer beyond 2^53 as a quantity") << body(article(R"("quantity":9007199254740993)")) << true;
    QTest::newRow("ids as 5.0 and 2^53") << body(R"({"id":5.0,"color":"","category":{"id":9007199254740992,"name":""}})")
                                         << true;
    // Whichever of the two values QJsonDocument keeps, the transcoder must keep the same one, also
    // when the later one is null.
    QTest::newRow("a key given twice") << body(article(R"("name":"uno","name":"dos","price":1,"price":null)")) << true;
    // The escapes include a surrogate pair, which is one character outside the 16-bit range, and a
    // zero character, so a text's length cannot be found by looking for a terminator.
    QTest::newRow("non-ASCII and escaped texts")
        << body(article(R"("name":"Caf\u00e9 \ud83d\ude00 \"x\"\n\/ ñ","description":"\u0000\uffff\ufeff","saleFor":"€")"))
        << true;
    // Unknown keys one byte off a known one, at its start, middle or end.
    QTest::newRow("near keys are other keys")
        << body(article(R"("nam":"a","namE":"b","Name":"c","quantityToDispatcH":5,"quantitytoDispatch":6,)"
                        R"("qUantityToDispatch":7,"descriptioN":"d","Price":"1","pric":2,"prices":3,"name":"e")"))
        << true;
    QTest::newRow("texts of every length") << textsOfEveryLength() << true;
    QTest::newRow("escaped keys") << body(article(R"("n\u0061me":"escapado")")) << true;
    QTest::newRow("generated catalogue in parts") << generatedCatalogue(3000) << true;

    // Declined: the articles are built and give the same bytes, or the error.
    QTest::newRow("missing color") << body(R"({"id":5,"category":{"id":2,"name":"Bebidas"}})") << false;
    // The quotes are replaced together with the color, so the value becomes a JSON null and not
    // the text "null".
    QTest::newRow("null color") << body(article({}).replace("\"#E53935\"", "null")) << false;
    QTest::newRow("missing category") << body(R"({"id":5,"color":""})") << false;
    // An article's id must be a whole JSON number other than 0: "5", 0 and 1.5 are declined, while
    // 5.0 is accepted further up.
    QTest::newRow("id as a text") << body(R"({"id":"5","color":"","category":{"id":2,"name":""}})") << false;
    QTest::newRow("id 0") << body(R"({"id":0,"color":"","category":{"id":2,"name":""}})") << false;
    QTest::newRow("id 1.5") << body(R"({"id":1.5,"color":"","category":{"id":2,"name":""}})") << false;
    QTest::newRow("name a number") << body(article(R"("name":5)")) << false;
    QTest::newRow("price not a number") << body(article(R"("price":"doce")")) << false;
    QTest::newRow("price a boolean") << body(article(R"("price":true)")) << false;
    QTest::newRow("hasVariants a text") << body(article(R"("hasVariants":"no")")) << false;
    // Stricter than the article's own price, which may be a number or a text: a variant's price
    // given as a number is declined.
    QTest::newRow("variant price as a number")
        << body(article(R"("availableItems":[{"variantId":1,"available":true,"restaurantId":1,"price":3}])")) << false;
    // An empty variant object is declined, whereas a variant that is null or left out passes, as
    // kVariants shows.
    QTest::newRow("variant without its name")
        << body(article(R"("availableItems":[{"variantId":1,"available":true,"restaurantId":1,"variant":{}}])"))
        << false;
    QTest::newRow("an item not an object") << body(article(R"("availableItems":[1])")) << false;
    QTest::newRow("modifier options null")
        << body(article(R"("articleModifiers":[{"modifier":{"id":3,"categoryId":1,"name":"S","options":null}}])"))
        << false;
    // A categoryId may be negative or 0, as in kModifiers, but it must be whole.
    QTest::newRow("modifier categoryId 1.5")
        << body(article(R"("articleModifiers":[{"modifier":{"id":3,"categoryId":1.5,"name":"S","options":[]}}])"))
        << false;
    QTest::newRow("lone surrogate escape") << body(article(R"("name":"\ud800")")) << false;
    QTest::newRow("twenty digits") << body(article(R"("price":12.000000000000000000001)")) << false;
    // The list then holds a good article and the number 3; one wrong element is enough to decline
    // the whole answer.
    QTest::newRow("an element not an object") << body(article({}) + ",3") << false;
    QTest::newRow("data not a list") << QByteArray(R"({"data":{}})") << false;
    // replace() changes each match. The color becomes the number 5 and its old text moves to the
    // unknown key x, so the JSON stays well formed and only the type of color is wrong.
    QTest::newRow("one bad article among many")
        << generatedCatalogue(1200).replace(R"("color":"#)", R"("color":5,"x":"#)") << false;
}

// Acceptance is checked first, so an answer that is declined by mistake fails here and is not
// skipped by the condition below.
void TestArticleTranscoder::writesTheBytesOfTheBuiltArticles()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, transcoded);

    const std::optional<EncodedArticles> encoded = ArticleTranscoder::typedRecords().transcode(answer, kRestaurant);
    QCOMPARE(encoded.has_value(), transcoded);
    if (encoded) {
        QCOMPARE(encoded->bytes, builtThenEncoded(answer));
        // The count is kept apart from the bytes and must equal the number of elements in "data",
        // 0 for the empty list.
        QCOMPARE(encoded->count, QJsonDocument::fromJson(answer).object().value(QStringLiteral("data")).toArray().size());
    }
}

// The catalogue the download's benchmark decodes, in forty parts.
void TestArticleTranscoder::writesTheBenchmarksCatalogue()
{
    const QByteArray answer = generatedCatalogue(20000);
    const std::optional<EncodedArticles> encoded = ArticleTranscoder::typedRecords().transcode(answer, kRestaurant);
    QVERIFY(encoded);
    QCOMPARE(encoded->count, 20000);
    // QVERIFY reports just the expression, so a mismatch does not print parts of two very large
    // arrays.
    QVERIFY(encoded->bytes == builtThenEncoded(answer));
}

// A layout must agree with the record's schema: another field set, rule or
// nesting is refused at start-up, not written wrong.
void TestArticleTranscoder::refusesASchemaItDoesNotWrite()
{
    BoxAdapters adapters;
    // The layouts are checked against these adapters, so the record types have to be registered
    // first.
    registerTypedRecords(adapters);
    using M = RecordLayout::Member;
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
        RecordLayout::of<ModifierOptionModel>(adapters, {M{"id"}, M{"name"}, M{"price"}}));
    // Four members like the real record, but weight takes the place of cost, so comparing the
    // number of fields would not be enough.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
        RecordLayout::of<ModifierOptionModel>(adapters, {M{"id"}, M{"name"}, M{"price"}, M{"weight"}}));
    // Again four members, with price given twice and cost missing.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
        RecordLayout::of<ModifierOptionModel>(adapters, {M{"id"}, M{"name"}, M{"price"}, M{"price"}}));
    // The options are records of their own; naming them as a plain member without a nested layout
    // is refused.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
        RecordLayout::of<ModifierModel>(adapters, {M{"id"}, M{"categoryId"}, M{"name"}, M{"options"}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
        RecordLayout::of<SessionUserModel>(adapters, {M{"id"}, M{"email"}, M{"name"}, M{"token"}}));
    // The members may be given in any order. This one is accepted although cost comes first and
    // the record stores id first.
    const RecordLayout option = RecordLayout::of<ModifierOptionModel>(adapters, {M{"cost"}, M{"id"}, M{"name"}, M{"price"}});
    QCOMPARE(option.typeByte, quint8(BoxAdapters::kRecordTypeByteBase + ModifierOptionModel::typeId));
    QCOMPARE(option.fields.size(), 4);
    // member is the position in the list passed to of(): cost is 0 and id is 1. The fields
    // themselves follow the stored order, so the first one points to 1.
    QCOMPARE(option.fields.first().member, 1); // id, stored first
}

// Prices come as texts: the bytes' quick reading of a plain decimal must
// give the very double Qt's reading of the same text gives, to the bit.
void TestArticleTranscoder::plainDecimalsReadAsQtReadsThem()
{
    // The fixed seed gives the same numbers in every run, so a failure can be repeated.
    QRandomGenerator random(20261217);
    for (int i = 0; i < 200000; ++i) {
        // bounded(n) gives 0 to n - 1, so there are 1 to 9 integer digits and 0 to 11 fraction
        // digits.
        const int integerDigits = 1 + int(random.bounded(9));
        const int fractionDigits = int(random.bounded(12));
        QByteArray text = random.bounded(4) == 0 ? "-" : "";
        // The remainder keeps the integer part below 10^integerDigits. It can be shorter, as 1042
        // % 1000 gives 42, but it never has leading zeros.
        text += QByteArray::number(random.bounded(quint64(1) << 62) % quint64(std::pow(10, integerDigits)));
        if (fractionDigits > 0) {
            QByteArray fraction = QByteArray::number(random.bounded(quint64(1) << 62));
            // Pads on the left, then cuts to the wanted length: with four digits, 57 becomes 0057
            // and 123456789 becomes 1234. Fractions thus start with zeros at times.
            text += "." + fraction.rightJustified(fractionDigits, '0').left(fractionDigits);
        }
        // The argument's type chooses the overload: a string_view goes to the reading of bytes, a
        // QString to Qt's.
        const std::optional<double> fromBytes = parseDecimal(std::string_view(text.constData(), text.size()));
        const std::optional<double> fromQt = parseDecimal(QString::fromLatin1(text));
        QVERIFY2(fromBytes && fromQt, text.constData());
        // == would take -0.0 and 0.0 for equal; memcmp compares the sign bit too. The line above
        // has made sure that both values exist, and the text is printed on failure.
        QVERIFY2(std::memcmp(&*fromBytes, &*fromQt, sizeof(double)) == 0, text.constData());
    }
}

// No widgets are used, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TestArticleTranscoder)
#include "test_article_transcoder.moc"

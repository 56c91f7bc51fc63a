/*
 * Checks that the fast reader of the article list agrees with reading the same answer through
 * QJsonDocument's tree. Each row is an answer and whether ArticleList may take it; if not,
 * SyncRemoteDataSourceImpl::readArticles must still give what the tree gives, the error text
 * included. Results are compared as the bytes the store would write, which also shows differences
 * that comparing numbers would hide, such as the sign of a zero.
 */
#include "core/api/api_response.h"
#include "features/session/sync/data/sync_remote_data_source_impl.h"
#include "model/catalog/article_list.h"
#include "model/box/box_adapters.h"
#include "model/box/box_error.h"
#include "model/box/box_writer.h"
#include "model/errors/decode_exception.h"
#include "model/records/typed_records.h"
#include "support/article_search_answers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace ArticleSearchAnswers;

namespace {

constexpr qint64 kRestaurant = 1;

// The articles as the store would hold them, byte for byte (every field,
// the sign of a zero included), or why it refuses them (a text the server
// sent that no file can hold): both readers must agree on either.
QByteArray stored(const QList<Article>& articles)
{
    BoxWriter writer(typedRecordAdapters());
    try {
        writer.writeValue(storedList<ArticleModel>(articles));
    } catch (const BoxError& error) {
        // A refusal becomes part of the compared value. Two readers that are refused for the same
        // reason count as equal, while a refusal on one side alone does not.
        return "refused: " + QByteArray(error.what());
    }
    return writer.take();
}

// How every other answer is read: QJsonDocument's tree, element by element.
QList<Article> readThroughTheTree(const ApiResponse& response)
{
    QList<Article> articles;
    // An element that cannot be read throws out of here, and the test keeps the message as the one
    // expected of the other reader.
    for (const QJsonValue& element : response.dataArray())
        articles.append(Article::fromJson(element.toObject(), kRestaurant));
    return articles;
}

} // namespace

class TestArticleAnswerReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheTreeDoes_data();
    void readsAsTheTreeDoes();
};

void TestArticleAnswerReading::readsAsTheTreeDoes_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("taken"); // whether it is encoded straight from the answer

    // 500 articles stay below one part of 512. The 3000 of the next row make five full parts and
    // one of 440, so the joins and a short last part are covered.
    QTest::newRow("generated catalogue") << generatedCatalogue(500) << true;
    // Encoded in parts of 512 on several threads.
    QTest::newRow("generated catalogue in parts") << generatedCatalogue(3000) << true;
    // Includes exponents in both directions and a negative zero, whose sign has to reach the
    // stored bytes.
    QTest::newRow("numbers in every form")
        << body(article(R"("price":12,"cost":"4.25","quantity":1E2,"basePrice":2.5e-3,"quantityToDispatch":-0.0)"))
        << true;
    QTest::newRow("texts with spaces around numbers") << body(article(R"("price":" 12.5 ","cost":"-0")")) << true;
    QTest::newRow("numbers as texts in every form")
        << body(article(R"("price":"00.50","cost":".5","quantity":"5.","basePrice":"1e3","quantityToDispatch":"+1")")
                + "," + article(R"("price":"-0.00","cost":"0","quantity":"-12.345678901234567890123456789")")
                + "," + article(R"("price":"\u00a012","cost":"0.1000000000000000055511151231257827")"))
        << true;
    // The value is 2^53 + 1, which a double cannot hold: it would become 9007199254740992. Both
    // readers must end at the same number.
    QTest::newRow("integer beyond 2^53") << body(article(R"("quantity":9007199254740993)")) << true;
    // Varies how the restaurant's id and the availability are written. The tree decides which of
    // these entries count for restaurant 1, and the fast reader has to follow it.
    QTest::newRow("restaurant as 1.0, 1e0 and as a text")
        << body(article(R"("availableItems":[)"
                        R"({"variantId":1,"available":true,"restaurantId":1.0,"price":"3"},)"
                        R"({"variantId":2,"available":true,"restaurantId":1e0},)"
                        R"({"variantId":3,"available":true,"restaurantId":"1"},)"
                        R"({"variantId":4,"available":1,"restaurantId":1}])"))
        << true;
    // Both readers must settle on the same one of the two names.
    QTest::newRow("a key given twice") << body(article(R"("name":"uno","name":"dos","hasVariants":true)")) << true;
    // Forty unknown keys come before the known ones, and the repeated name stands on both sides of
    // the price, so neither the number of keys nor their order may change the result.
    QByteArray manyKeys;
    for (int i = 0; i < 40; ++i)
        manyKeys += "\"extra" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    QTest::newRow("more keys than listed, one twice")
        << body(article(manyKeys + R"("name":"uno","price":"2.5","name":"dos")")) << true;
    QTest::newRow("escapes") << body(article(R"("name":"Caf\u00e9 \ud83d\ude00 \"x\"\n\/")")) << true;
    QTest::newRow("hasVariants false, null or absent")
        << body(article(R"("hasVariants":false,"availableItems":[{"variantId":1,"available":true,"restaurantId":1}])")
                + "," + article(R"("hasVariants":null,"availableItems":[{"variantId":1,"available":true,"restaurantId":1}])"))
        << true;
    QTest::newRow("long digit run inside a text") << body(article(R"("barCode":"123456789012345678901234")")) << true;

    // What simdjson refuses or may read otherwise goes through the tree.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + body(article({})) << false;
    QTest::newRow("number written 1.") << body(article(R"("price":1.)")) << false;
    QTest::newRow("tab inside a text") << body(article("\"name\":\"a\tb\"")) << false;
    QTest::newRow("lone surrogate escape") << body(article(R"("name":"\ud800")")) << false;
    QTest::newRow("twenty digits") << body(article(R"("price":12.000000000000000000001)")) << false;
    // The smallest positive double is about 4.9e-324, so 1e-400 becomes zero.
    QTest::newRow("exponent that rounds to zero") << body(article(R"("price":1e-400)")) << false;
    // The 1 stands at the 251st decimal, so the number is 1e-251 times 1e-99, or 1e-350. It also
    // falls below the smallest double, although its written exponent looks harmless.
    QTest::newRow("zeros before a small exponent")
        << body(article(R"("price":0.)" + QByteArray(250, '0') + "1e-99")) << false;
    // The largest double is about 1.8e308.
    QTest::newRow("exponent beyond doubles") << body(article(R"("price":2e308)")) << false;
    QTest::newRow("not JSON") << body(article({})).chopped(1) << false;
    QTest::newRow("data not a list") << QByteArray(R"({"data":{}})") << false;
    // The JSON is valid but "doce" is not a number. The fast reader gives up the whole answer, and
    // the error comes from the tree.
    QTest::newRow("an article the reader refuses") << body(article(R"("price":"doce")")) << false;
}

void TestArticleAnswerReading::readsAsTheTreeDoes()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, taken);

    const ApiResponse response(200, "application/json", answer);
    const std::optional<ArticleList> straight = ArticleList::fromAnswer(answer, kRestaurant);
    QCOMPARE(straight.has_value(), taken);

    QString treeError, error;
    QList<Article> fromTree, articles;
    // Each reader has its own try block so that the second runs even when the first throws. A
    // reader that throws leaves its list empty and its message set.
    try {
        fromTree = readThroughTheTree(response);
    } catch (const DecodeException& e) {
        treeError = e.message();
    }
    try {
        articles = SyncRemoteDataSourceImpl::readArticles(response, kRestaurant);
    } catch (const DecodeException& e) {
        error = e.message();
    }
    // The messages are compared first, since two failed readers both leave empty lists, which
    // would match whatever the reasons were.
    QCOMPARE(error, treeError);
    QCOMPARE(stored(articles), stored(fromTree));
    if (straight) {
        // An empty list on both sides would pass the comparisons below without testing anything.
        QVERIFY(straight->size() > 0);
        QCOMPARE(straight->encoded(), stored(fromTree));
        QCOMPARE(straight->size(), fromTree.size());
    }
}

QTEST_GUILESS_MAIN(TestArticleAnswerReading)
#include "test_article_answer_reading.moc"

/*
 * Drives ApiClient against a local simulator and checks both ends of the exchange: the response or
 * exception the caller gets, and the requests the server recorded. Most tests set up a fixture,
 * plant a fault on one verb and path, send through a client and compare. The fault has to be
 * planted before the request, and the recorded requests read after runTask has finished. Between
 * them the tests fix how statuses, lost connections, tokens, redirects and charsets are treated,
 * and that a failed write is not repeated. The last test builds an ApiResponse by hand and needs
 * no server.
 */
#include "core/api/api_client.h"
#include "core/result/exceptions.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// What a request ended with, as one comparable text.
QString outcomeOf(ApiClient& api, const QString& path, const QString& errorKey)
{
    // The status is checked before the data is read. A 502 with the body "Bad gateway" therefore
    // ends as "server:Bad gateway"; the other order would report it as "decode".
    try {
        const ApiResponse response = runTask(api.get(path));
        response.ensureSuccess(errorKey);
        const QJsonValue data = response.data();
        // Anything that is not an array reads as "object", a plain string or number included, so a
        // row can't use this text to tell those apart.
        return QStringLiteral("value:%1").arg(data.isArray() ? QStringLiteral("list") : QStringLiteral("object"));
    } catch (const ServerException& e) {
        return QStringLiteral("server:") + e.message();
    } catch (const DecodeException&) {
        return QStringLiteral("decode");
    } catch (const ConnectionException& e) {
        return QStringLiteral("connection:") + e.message();
    }
}

// Presence is handed back apart from the value, so a header sent with an empty value can be told
// from one that was not sent.
QByteArray headerNamed(const SimRequest& request, const QByteArray& name, bool* present)
{
    *present = request.hasHeader(name);
    return request.header(name);
}

} // namespace

// Needed for SimFault to be a test data column. It stands outside the unnamed namespace because
// the macro specializes a Qt template at global scope.
Q_DECLARE_METATYPE(SimFault)

class TestApiClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersMapToOutcomes_data();
    void answersMapToOutcomes();
    void anAnswerCutShortIsLost_data();
    void anAnswerCutShortIsLost();
    void aWriteIsSentOnceWhateverTheConnectionDoes_data();
    void aWriteIsSentOnceWhateverTheConnectionDoes();
    void everyVerbCarriesTheHeaders_data();
    void everyVerbCarriesTheHeaders();
    void aRedirectIsNotFollowed();
    void aNewTokenIsUsedByTheNextRequest();
    void anUnreadableCredentialStoreSendsNothing();
    void bodyTextFollowsTheCharset_data();
    void bodyTextFollowsTheCharset();
    void jsonReadsTheBodyAsItsText_data();
    void jsonReadsTheBodyAsItsText();
};

void TestApiClient::answersMapToOutcomes_data()
{
    QTest::addColumn<int>("faultStatus"); // 0: no fault
    QTest::addColumn<QByteArray>("faultBody");
    QTest::addColumn<bool>("noAnswer");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("errorKey");
    QTest::addColumn<QString>("expected");

    const QString error = ApiResponse::kErrorKey;
    const QString message = ApiResponse::kMessageKey;
    QTest::newRow("200") << 0 << QByteArray() << false << false << error << "value:list";
    // A 302 passes the same check as a 200, and its data is read in the same way.
    QTest::newRow("3xx is a success")
        << 302 << QByteArray(R"({"data":{"moved":true}})") << false << false << error << "value:object";
    QTest::newRow("400 with error") << 400 << QByteArray(R"({"error":"Falta el nombre"})") << false << false
                                    << error << "server:Falta el nombre";
    // The key given by the caller picks the member that holds the text: "message" here, "error" in
    // the row above.
    QTest::newRow("404 with message") << 404 << QByteArray(R"({"message":"No existe el TPV"})") << false << false
                                      << message << "server:No existe el TPV";
    // The body is valid JSON but has no "error" member, so the message is a general one built from
    // the status. A body that is not JSON is used as the message itself, as the 502 row shows.
    QTest::newRow("refusal without its key")
        << 500 << QByteArray(R"({"detail":"x"})") << false << false << error
        << "server:El servidor rechazó la solicitud (código 500)";
    QTest::newRow("body not JSON") << 200 << QByteArray("<html>oops</html>") << false << false << error << "decode";
    QTest::newRow("error body not JSON: as it came") << 502 << QByteArray("Bad gateway") << false << false << error
                                                     << "server:Bad gateway";
    // Well-formed JSON is not enough: without a "data" member a success ends as a decode failure.
    QTest::newRow("success without data") << 200 << QByteArray(R"({"items":[]})") << false << false << error
                                          << "decode";
    QTest::newRow("no answer") << 0 << QByteArray() << true << false << error
                               << "connection:Ocurrió un error de conexión con el servidor";
    // Same text as for a server that stays silent: the caller can't tell the two apart by the
    // message.
    QTest::newRow("connection refused") << 0 << QByteArray() << false << true << error
                                        << "connection:Ocurrió un error de conexión con el servidor";
}

void TestApiClient::answersMapToOutcomes()
{
    QFETCH(int, faultStatus);
    QFETCH(QByteArray, faultBody);
    QFETCH(bool, noAnswer);
    QFETCH(bool, refused);
    QFETCH(QString, errorKey);
    QFETCH(QString, expected);

    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    if (faultStatus != 0)
        fixture.simulator().setFault("GET", "/categories", SimFault::raw(faultStatus, faultBody, "application/json"));
    if (noAnswer)
        fixture.simulator().setFault("GET", "/categories", SimFault::noAnswer());

    // A client of its own, so that the address and the time limit can be chosen here. It shares
    // the fixture's credentials and so sends the token of the sign-in above. The limit of 1000 ms
    // keeps the row without an answer short.
    ApiClient api(fixture.http(), fixture.credentials(),
                  refused ? SimulatorFixture::refusedBaseUrl() : fixture.baseUrl(), 1000ms);
    QCOMPARE(outcomeOf(api, "/categories", errorKey), expected);
}

// The connection closes before the body its Content-Length announced: the
// answer is lost, whatever status came before it (a refusal or a success).
void TestApiClient::anAnswerCutShortIsLost_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("success") << QStringLiteral("/categories");
    // Guards against the status being reported as a server refusal when the body that should
    // explain it never came in full.
    QTest::newRow("refusal") << QStringLiteral("/nowhere");
}

void TestApiClient::anAnswerCutShortIsLost()
{
    QFETCH(QString, path);
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    fixture.simulator().setFault("GET", path, SimFault::dropped());
    ApiClient api(fixture.http(), fixture.credentials(), fixture.baseUrl(), 1000ms);
    // One planted fault serves all five requests, and each of them has to end the same way.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(outcomeOf(api, path, ApiResponse::kErrorKey),
                 QStringLiteral("connection:Ocurrió un error de conexión con el servidor"));
}

// The route does its work and the connection then closes or stays silent:
// the caller hears of a lost connection, and the server saw one request.
void TestApiClient::aWriteIsSentOnceWhateverTheConnectionDoes_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("withBody");
    QTest::addColumn<SimFault>("fault");

    const struct {
        const char* name;
        SimFault fault;
    } faults[] = {
        {"closed before any answer", SimFault::closed()},
        {"cut short", SimFault::dropped()},
        {"answered after the time limit", SimFault::held()},
    };
    // Three faults times five forms of request give 15 rows. DELETE has one form because it is
    // sent without a body.
    for (const auto& [name, fault] : faults) {
        QTest::addRow("POST, %s", name) << "POST" << true << fault;
        QTest::addRow("POST without body, %s", name) << "POST" << false << fault;
        QTest::addRow("PUT, %s", name) << "PUT" << true << fault;
        QTest::addRow("PUT without body, %s", name) << "PUT" << false << fault;
        QTest::addRow("DELETE, %s", name) << "DELETE" << false << fault;
    }
}

void TestApiClient::aWriteIsSentOnceWhateverTheConnectionDoes()
{
    QFETCH(QString, verb);
    QFETCH(bool, withBody);
    QFETCH(SimFault, fault);

    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    const QString path = "/tpv/1";
    fixture.simulator().setFault(verb, path, fault);
    // The held answer ends in a timeout, so this limit is also how long that row takes.
    ApiClient api(fixture.http(), fixture.credentials(), fixture.baseUrl(), 300ms);
    const QJsonObject body{{"name", "Caja"}};
    // A plain lambda that hands on the client's task, not a coroutine itself. Its references stay
    // valid because path, body and api outlive the runTask call that waits for the task.
    auto send = [&]() -> QCoro::Task<ApiResponse> {
        if (verb == "POST")
            return withBody ? api.post(path, body) : api.post(path);
        if (verb == "PUT")
            return withBody ? api.put(path, body) : api.put(path);
        return api.del(path);
    };
    // A resend by the transport happens before the reply ends, so it has
    // reached the server by then.
    QVERIFY_THROWS_EXCEPTION(ConnectionException, runTask(send()));
    // The exception alone would not prove this: a request sent twice and lost twice looks the same
    // to the caller. The server's record shows the difference.
    const QList<SimRequest> sent = fixture.simulator().requestsTo(verb, path);
    QCOMPARE(sent.size(), 1);
    // The overloads without a body send no bytes at all, not an empty JSON object.
    QCOMPARE(sent.first().body, withBody ? QByteArray(R"({"name":"Caja"})") : QByteArray());
    // Has to follow the failed send. Released before the 300 ms were over, the held answer could
    // still reach the client and no exception would be thrown.
    fixture.simulator().releaseHeldAnswers();
}

void TestApiClient::everyVerbCarriesTheHeaders_data()
{
    QTest::addColumn<QString>("verb");
    // Kept apart from the token text, because a stored empty token and no stored token give
    // different requests.
    QTest::addColumn<bool>("hasToken");
    QTest::addColumn<QString>("token");

    for (const char* verb : {"GET", "POST", "PUT", "DELETE"}) {
        QTest::addRow("%s with token", verb) << verb << true << "tok-123";
        QTest::addRow("%s without token", verb) << verb << false << QString();
    }
    // A stored token counts even when it is empty: the Authorization header is still sent, holding
    // just the scheme.
    QTest::newRow("GET with an empty token") << "GET" << true << QString();
}

void TestApiClient::everyVerbCarriesTheHeaders()
{
    QFETCH(QString, verb);
    QFETCH(bool, hasToken);
    QFETCH(QString, token);

    SimulatorFixture fixture;
    // No sign-in here, since the rows without a token need a store that holds none.
    QVERIFY(fixture.isReady());
    if (hasToken)
        fixture.credentials()->setValue(CredentialStore::kToken, token);
    ApiClient& api = *fixture.api();
    const QJsonObject body{{"name", "Caja"}};
    const QString path = "/tpv/1";
    // The answers are dropped on purpose: whatever status the route gives, the request has been
    // recorded, and that is what is compared below.
    if (verb == "GET")
        runTask(api.get(path));
    else if (verb == "POST")
        runTask(api.post(path, body));
    else if (verb == "PUT")
        runTask(api.put(path, body));
    else
        runTask(api.del(path));

    const QList<SimRequest> sent = fixture.simulator().requestsTo(verb, path);
    QCOMPARE(sent.size(), 1);
    bool present = false;
    // Expected of GET and DELETE too, although they carry no body.
    QCOMPARE(headerNamed(sent.first(), "Content-Type", &present), QByteArray("application/json"));
    QVERIFY(present);
    const QByteArray authorization = headerNamed(sent.first(), "Authorization", &present);
    QCOMPARE(present, hasToken);
    // Both sides are trimmed for the empty token: "Bearer " ends in a space that may not survive
    // as part of a header value, and both then compare as "Bearer".
    if (hasToken)
        QCOMPARE(authorization.trimmed(), ("Bearer " + token.toUtf8()).trimmed());
    // Each connection serves one request. On a reused connection the server may close just as the
    // next request goes out, which is a case where HTTP clients resend by themselves.
    QCOMPARE(headerNamed(sent.first(), "Connection", &present).toLower(), QByteArray("close"));
    const bool withBody = verb == "POST" || verb == "PUT";
    QCOMPARE(sent.first().body, withBody ? QByteArray(R"({"name":"Caja"})") : QByteArray());
}

void TestApiClient::aRedirectIsNotFollowed()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    // The target is another route of the same simulator, so a redirect that was followed would
    // appear among its recorded requests.
    const QByteArray elsewhere = ApiClient::joinUrl(fixture.baseUrl(), "/roles").toEncoded();
    fixture.simulator().setFault("GET", "/categories",
                                 SimFault::redirect(302, elsewhere, {{"data", QJsonArray{}}}));
    const ApiResponse response = runTask(fixture.api()->get("/categories"));
    QCOMPARE(response.status(), 302);
    QVERIFY(response.isSuccess());
    // The token never travels to where the redirect points.
    QVERIFY(fixture.simulator().requestsTo("GET", "/roles").isEmpty());
}

void TestApiClient::aNewTokenIsUsedByTheNextRequest()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    const QString first = fixture.signIn();
    QCOMPARE(runTask(fixture.api()->get("/categories")).status(), 200);
    const QString second = fixture.signIn();
    // Without two different tokens the checks below would also pass for a client that kept using
    // the first one.
    QVERIFY(first != second);
    QCOMPARE(runTask(fixture.api()->get("/categories")).status(), 200);

    const QList<SimRequest> sent = fixture.simulator().requestsTo("GET", "/categories");
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).header("authorization"), "Bearer " + first.toUtf8());
    // The same client sent both requests, so the token is looked up for each request and not kept
    // from the first.
    QCOMPARE(sent.at(1).header("authorization"), "Bearer " + second.toUtf8());
}

void TestApiClient::anUnreadableCredentialStoreSendsNothing()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    fixture.credentials()->setError("keyring locked");
    // The store's own error reaches the caller as it is, not turned into a lost connection or a
    // request without a token.
    QVERIFY_THROWS_EXCEPTION(CredentialStoreError, runTask(fixture.api()->get("/categories")));
    // Looks at the requests to any path, not just to the one asked for.
    QVERIFY(fixture.simulator().requests().isEmpty());
}

void TestApiClient::bodyTextFollowsTheCharset_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    // One text in two encodings: "é" is the two bytes C3 A9 in UTF-8 and the single byte E9 in
    // Latin-1, so decoding with the wrong charset changes the text and fails the comparison.
    const QString cafe = QStringLiteral("{\"data\":\"Café con leche ñ\"}");
    QTest::newRow("json without charset is UTF-8") << QByteArray("application/json") << cafe.toUtf8() << cafe;
    QTest::newRow("named charset") << QByteArray("application/json; charset=ISO-8859-1") << cafe.toLatin1()
                                   << cafe;
    QTest::newRow("quoted charset") << QByteArray("text/plain; charset=\"utf-8\"") << cafe.toUtf8() << cafe;
    // The bytes equal those of the ISO-8859-1 row. Here the content type names no charset, and
    // since it is not JSON the default is Latin-1 instead of UTF-8.
    QTest::newRow("other type without charset is Latin-1") << QByteArray("text/plain") << cafe.toLatin1() << cafe;
}

void TestApiClient::bodyTextFollowsTheCharset()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    fixture.simulator().setFault("GET", "/categories", SimFault::raw(200, body, contentType));
    const ApiResponse response = runTask(fixture.api()->get("/categories"));
    QCOMPARE(response.text(), text);
    // The data is parsed from the decoded text, and also when the type is text/plain: the content
    // type settles the charset, not whether JSON may be read.
    QCOMPARE(response.data().toString(), QStringLiteral("Café con leche ñ"));
}

void TestApiClient::jsonReadsTheBodyAsItsText_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("data"); // empty: refused as not the JSON it should be

    const QByteArray json("application/json");
    // The bytes are written as escapes so that they don't depend on the encoding of the source. A
    // hex escape swallows any hex digits after it, so a letter from a to f or a digit must not
    // follow one directly.
    QTest::newRow("UTF-8") << json << QByteArray("{\"data\":\"Caf\xC3\xA9\"}") << QStringLiteral("Café");
    // The three bytes EF BB BF are a mark, not content, and must be gone before parsing, as JSON
    // can't begin with them.
    QTest::newRow("byte order mark") << json << QByteArray("\xEF\xBB\xBF{\"data\":\"Caf\xC3\xA9\"}")
                                     << QStringLiteral("Café");
    QTest::newRow("named UTF-8 with byte order mark")
        << QByteArray("application/json; charset=UTF-8") << QByteArray("\xEF\xBB\xBF{\"data\":\"x\"}")
        << QStringLiteral("x");
    // Without a charset an ill-formed byte reads as the replacement
    // character; a body that names UTF-8 must be well formed.
    QTest::newRow("ill-formed byte") << json << QByteArray("{\"data\":\"Caf\xE9\"}")
                                     << QStringLiteral("Caf\uFFFD");
    QTest::newRow("ill-formed byte, named UTF-8")
        << QByteArray("application/json; charset=utf-8") << QByteArray("{\"data\":\"Caf\xE9\"}") << QString();
    // The same E9 byte that is ill-formed in the rows above is a valid "é" under this charset.
    QTest::newRow("Latin-1") << QByteArray("application/json; charset=ISO-8859-1")
                             << QByteArray("{\"data\":\"Caf\xE9\"}") << QStringLiteral("Café");
    QTest::newRow("not JSON") << json << QByteArray("{\"data\":") << QString();
}

void TestApiClient::jsonReadsTheBodyAsItsText()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, data);

    // Building the response does not parse it. A bad body shows when data() is called, which is
    // why this line stands outside the exception check.
    const ApiResponse response(200, contentType, body);
    // Empty text marks a refusal, so a row can't expect an empty string as its data.
    if (data.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(DecodeException, response.data());
        // Without this return the call below would throw again, this time with nothing to catch
        // it.
        return;
    }
    QCOMPARE(response.data().toString(), data);
}

// Runs with a QCoreApplication: the network code needs an event loop, but no display is needed.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"

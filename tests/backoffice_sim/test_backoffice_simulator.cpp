/*
 * Drives the back-office simulator over HTTP and checks its sign-in, token guard, injected faults,
 * request log and 404 answers. Each test that sends requests builds its own SimulatorFixture, so
 * faults, log entries and data changes stay within that test. It first waits for the fixture to be
 * ready and signs in where a route needs a token. Requests then run to their end through runTask,
 * except for the held answer, where the client coroutine stays open while the test looks at the
 * simulator's state.
 */
#include "core/api/await_response.h"
#include "core/result/exceptions.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A concrete path for a route pattern: every {name} becomes 1.
QString concrete(const QString& pattern)
{
    // The character class stops at the first closing brace, so two parameters in one pattern are
    // replaced separately: /tpv/{id} becomes /tpv/1. replace() edits in place, hence the copy of
    // the const argument.
    QString path = pattern;
    return path.replace(QRegularExpression(QStringLiteral("\\{[^}]+\\}")), QStringLiteral("1"));
}

ApiResponse send(ApiClient& api, const QString& method, const QString& path, const QJsonObject& body = {})
{
    if (method == "GET")
        return runTask(api.get(path));
    if (method == "POST")
        return runTask(api.post(path, body));
    if (method == "PUT")
        return runTask(api.put(path, body));
    // Whatever is not GET, POST or PUT goes out as DELETE, so a route with a further verb needs
    // its own branch. The body is used for POST and PUT only.
    return runTask(api.del(path));
}

// Turns terminal 2 on and notes the answer's status.
QCoro::Task<void> activate(std::shared_ptr<ApiClient> api, std::optional<int>* status)
{
    // The coroutine keeps its own share of the client while suspended, but status is a plain
    // pointer, so the caller's variable must outlive the task. It stays empty until an answer
    // arrives, which is how a caller tells waiting from answered.
    const QJsonObject body{{QStringLiteral("active"), true}};
    const ApiResponse response = co_await api->put(QStringLiteral("/tpv/2"), body);
    *status = response.status();
}

} // namespace

class TestBackOfficeSimulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRouteButSignInWantsAToken_data();
    void everyRouteButSignInWantsAToken();
    void signInChecksTheAccount_data();
    void signInChecksTheAccount();
    void faultsTargetAPatternOrOnePath();
    void aFaultWithoutAnswerLetsTheClientTimeOut();
    void aDroppedAnswerLeavesTheChangeDone();
    void aHeldAnswerWaitsForItsRelease();
    void requestsAreRecorded();
    void unknownRoutesAnswer404();
};

void TestBackOfficeSimulator::everyRouteButSignInWantsAToken_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    BackOfficeSimulator routes;
    // The rows come from the router's own table, so a new token route is tested without an edit
    // here. The row "PUT /tpv/{id}" requests /tpv/1.
    for (const SimRouter::Route& route : routes.router().routes()) {
        if (route.access == SimRouter::Access::Token)
            QTest::addRow("%s %s", qPrintable(route.method), qPrintable(route.pattern))
                << route.method << concrete(route.pattern);
    }
}

void TestBackOfficeSimulator::everyRouteButSignInWantsAToken()
{
    QFETCH(QString, method);
    QFETCH(QString, path);

    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    QCOMPARE(send(*fixture.api(), method, path).status(), 401);
    // A token is now present but was not handed out by the simulator, so checking only for the
    // header's presence would fail the next comparison.
    fixture.credentials()->setValue(CredentialStore::kToken, "not-a-token-it-gave");
    QCOMPARE(send(*fixture.api(), method, path).status(), 401);
    fixture.signIn();
    // Id 1 and an empty body may still be refused for other reasons, so the check rules out 401
    // alone instead of asking for a success.
    QVERIFY(send(*fixture.api(), method, path).status() != 401);
}

void TestBackOfficeSimulator::signInChecksTheAccount_data()
{
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<int>("status");

    const auto basic = [](const QByteArray& credentials) { return "Basic " + credentials.toBase64(); };
    QTest::newRow("demo account") << basic("demo@cazuela.mx:demo1234") << 200;
    // The e-mail is matched without regard to case, while the test below still expects the
    // lower-case spelling in the answer.
    QTest::newRow("e-mail in other case") << basic("DEMO@cazuela.mx:demo1234") << 200;
    // One character longer than the right password, so a comparison of the beginning alone would
    // let it through.
    QTest::newRow("wrong password") << basic("demo@cazuela.mx:demo12345") << 401;
    QTest::newRow("unknown account") << basic("nadie@cazuela.mx:demo1234") << 401;
    QTest::newRow("no colon") << basic("demo@cazuela.mx") << 401;
    QTest::newRow("not base64") << QByteArray("Basic ***") << 401;
    QTest::newRow("bearer instead of basic") << QByteArray("Bearer abc") << 401;
    QTest::newRow("no header") << QByteArray() << 401;
}

void TestBackOfficeSimulator::signInChecksTheAccount()
{
    QFETCH(QByteArray, authorization);
    QFETCH(int, status);

    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    // The request is built without ApiClient so that the row decides the authorization header; an
    // empty value leaves the header out altogether.
    QNetworkRequest request(ApiClient::joinUrl(fixture.baseUrl(), "/auth/sign-in"));
    if (!authorization.isEmpty())
        request.setRawHeader("authorization", authorization);
    request.setRawHeader("Content-type", "application/json");
    const ApiResponse response = runTask(awaitResponse(fixture.http()->post(request, QByteArray())));
    QCOMPARE(response.status(), status);

    const QJsonObject body = response.json().object();
    if (status != 200) {
        // Every refusal carries the same text, so the answer does not tell a wrong password from
        // an unknown account.
        QCOMPARE(body.value("message").toString(), QString("Correo electrónico o contraseña incorrectos"));
        return;
    }
    // The user and the token sit at the top level of this answer, not inside a data object.
    QVERIFY(!body.contains("data"));
    const QJsonObject user = body.value("user").toObject();
    QCOMPARE(user.value("id").toInt(), 1);
    QCOMPARE(user.value("email").toString(), QString("demo@cazuela.mx"));
    QVERIFY(user.value("name").isString());
    // The token it hands out opens the other routes.
    fixture.credentials()->setValue(CredentialStore::kToken, body.value("token").toString());
    QCOMPARE(runTask(fixture.api()->get("/categories")).status(), 200);
}

void TestBackOfficeSimulator::faultsTargetAPatternOrOnePath()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    BackOfficeSimulator& sim = fixture.simulator();
    ApiClient& api = *fixture.api();

    // A fault set on the pattern applies to each id, and the query string plays no part in the
    // match.
    sim.setFault("GET", "/restaurants/{id}", SimFault::answer(503, {{"message", "Mantenimiento"}}));
    for (const char* path : {"/restaurants/1?images=true", "/restaurants/2"}) {
        const ApiResponse response = runTask(api.get(path));
        QCOMPARE(response.status(), 503);
        QCOMPARE(response.errorText(ApiResponse::kMessageKey), QString("Mantenimiento"));
    }
    // Without this the fault on the pattern would still cover /restaurants/1, which has to answer
    // 200 below.
    sim.clearFault("GET", "/restaurants/{id}");

    sim.setFault("GET", "/restaurants/2", SimFault::notJson());
    QCOMPARE(runTask(api.get("/restaurants/1")).status(), 200);
    const ApiResponse broken = runTask(api.get("/restaurants/2"));
    QCOMPARE(broken.status(), 200);
    // The status is a normal 200, so the fault shows only when the body is decoded.
    QVERIFY_THROWS_EXCEPTION(DecodeException, broken.data());
    // Other verbs of the same path are not affected.
    QCOMPARE(runTask(api.get("/restaurants")).status(), 200);

    sim.clearFaults();
    QCOMPARE(runTask(api.get("/restaurants/2")).dataObject().value("id").toInt(), 2);
}

void TestBackOfficeSimulator::aFaultWithoutAnswerLetsTheClientTimeOut()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    fixture.simulator().setFault("POST", "/employees/search", SimFault::noAnswer());
    fixture.api()->setTimeout(500ms);
    QVERIFY_THROWS_EXCEPTION(ConnectionException, runTask(fixture.api()->post("/employees/search")));
    // The request was received and logged although it got no answer, and the single entry shows
    // that the client did not repeat it after timing out.
    QCOMPARE(fixture.simulator().requestsTo("POST", "/employees/search").size(), 1);
    // The simulator keeps serving other requests meanwhile and afterwards.
    QCOMPARE(runTask(fixture.api()->get("/roles")).status(), 200);
}

void TestBackOfficeSimulator::aDroppedAnswerLeavesTheChangeDone()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    fixture.simulator().setFault("PUT", "/tpv/{id}", SimFault::dropped());
    QVERIFY_THROWS_EXCEPTION(ConnectionException, runTask(fixture.api()->put("/tpv/2", {{"active", true}})));
    // Cut part-way through its answer, the request is not sent again by
    // the client on its own.
    QCOMPARE(fixture.simulator().requestsTo("PUT", "/tpv/2").size(), 1);
    // The client saw an exception, yet the terminal is active: a ConnectionException does not
    // prove that the server left its data alone.
    QVERIFY(fixture.simulator().data().find("tpvs", 2)->value("active").toBool());
}

void TestBackOfficeSimulator::aHeldAnswerWaitsForItsRelease()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    fixture.simulator().setFault("PUT", "/tpv/{id}", SimFault::held());
    std::optional<int> status;
    // The task runs to its first suspension and returns here, so the test can go on while the
    // request is open; runTask would wait for an answer that is not coming yet.
    QCoro::Task<void> running = activate(fixture.api(), &status);
    // QTRY_COMPARE keeps the event loop running while it polls, and the request needs that to
    // reach the simulator.
    QTRY_COMPARE(fixture.simulator().heldAnswerCount(), 1);
    QVERIFY(fixture.simulator().data().find("tpvs", 2)->value("active").toBool());
    QVERIFY(!status);
    // Releasing gives back the number of answers let go. The client notices only when the event
    // loop runs again, so the status is polled.
    QCOMPARE(fixture.simulator().releaseHeldAnswers(), 1);
    QTRY_COMPARE(status, std::optional<int>(200));
    QCOMPARE(fixture.simulator().heldAnswerCount(), 0);
}

void TestBackOfficeSimulator::requestsAreRecorded()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    const QString token = fixture.signIn();
    runTask(fixture.api()->put("/tpv/2", {{"active", true}}));
    runTask(fixture.api()->get("/restaurants/1?images=true"));

    const QList<SimRequest>& log = fixture.simulator().requests();
    // Signing in leaves no entry here, so index 0 is the PUT.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).method, QString("PUT"));
    QCOMPARE(log.at(0).path, QString("/tpv/2"));
    QCOMPARE(log.at(0).body, QByteArray(R"({"active":true})"));
    QCOMPARE(log.at(0).header("authorization"), "Bearer " + token.toUtf8());
    // The path is logged without its query string; query holds the parsed parameters, and params
    // holds what the route's {id} captured, as text.
    QCOMPARE(log.at(1).path, QString("/restaurants/1"));
    QCOMPARE(log.at(1).query.queryItemValue("images"), QString("true"));
    QCOMPARE(log.at(1).params.value("id"), QString("1"));

    fixture.simulator().clearRequests();
    QVERIFY(fixture.simulator().requests().isEmpty());
}

void TestBackOfficeSimulator::unknownRoutesAnswer404()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.signInWhenReady());
    QCOMPARE(runTask(fixture.api()->get("/no-such-thing")).status(), 404);
    // /categories does exist for GET, so a known path with a verb it lacks also answers 404.
    QCOMPARE(runTask(fixture.api()->del("/categories")).status(), 404);
}

// The guiless main needs no display. The .moc include is required because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestBackOfficeSimulator)
#include "test_backoffice_simulator.moc"

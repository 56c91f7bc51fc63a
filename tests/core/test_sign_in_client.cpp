/*
 * The sign-in client is sent against a local simulator, and both the request that arrives and the
 * answer that returns are checked. SimulatorFixture supplies the server and the credential store,
 * and runTask drives the client's coroutine to its end. One slot inspects the recorded headers,
 * one the accepted and refused answers, and one the exception raised when nothing listens.
 */
#include "core/api/sign_in_client.h"
#include "core/result/exceptions.h"
#include "support/run_task.h"
#include "support/simulator_fixture.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestSignInClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sendsExactlyTheBasicHeaders_data();
    void sendsExactlyTheBasicHeaders();
    void theDemoAccountIsAccepted();
    void noServerEndsAsConnectionFailure();
};

void TestSignInClient::sendsExactlyTheBasicHeaders_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("encoded");

    // The expected value is the Base64 form of email, colon and password joined, as HTTP Basic
    // authentication defines it.
    QTest::newRow("plain") << "demo@cazuela.mx" << "demo1234" << QByteArray("ZGVtb0BjYXp1ZWxhLm14OmRlbW8xMjM0");
    QTest::newRow("empty password keeps the colon") << "ana@x.mx" << "" << QByteArray("YW5hQHgubXg6");
    // Standard alphabet with padding, not the URL-safe one; UTF-8 bytes.
    QTest::newRow("accents and symbols") << "peña@x.mx" << ">>>?" << QByteArray("cGXDsWFAeC5teDo+Pj4/");
}

void TestSignInClient::sendsExactlyTheBasicHeaders()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QByteArray, encoded);

    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    // A token from an earlier session is left in the store, so the test shows that signing in
    // sends Basic credentials and not that token.
    fixture.credentials()->setValue(CredentialStore::kToken, "old-token");
    SignInClient client(fixture.baseUrl(), 1000ms);
    runTask(client.send(email, password));

    const QList<SimRequest> sent = fixture.simulator().requestsTo("POST", "/auth/sign-in");
    QCOMPARE(sent.size(), 1);
    // Names are compared as they were sent, with their case, while header() finds "Content-type"
    // under "content-type".
    QList<QByteArray> names;
    for (const auto& header : sent.first().headers)
        names.append(header.first);
    QVERIFY2(names.contains("authorization"), names.join(", "));
    QVERIFY2(names.contains("Content-type"), names.join(", "));
    QCOMPARE(sent.first().header("authorization"), "Basic " + encoded);
    QCOMPARE(sent.first().header("content-type"), QByteArray("application/json"));
    // Both spellings are counted together, so a second authorization header in the other case
    // would be noticed.
    QCOMPARE(names.count("authorization") + names.count("Authorization"), 1);
    QVERIFY(sent.first().body.isEmpty());
}

void TestSignInClient::theDemoAccountIsAccepted()
{
    SimulatorFixture fixture;
    QVERIFY(fixture.isReady());
    SignInClient client(fixture.baseUrl(), 1000ms);
    const ApiResponse accepted = runTask(client.send("demo@cazuela.mx", "demo1234"));
    QCOMPARE(accepted.status(), 200);
    const QJsonObject body = accepted.json().object();
    QCOMPARE(body.value("user").toObject().value("email").toString(), QString("demo@cazuela.mx"));
    QVERIFY(!body.value("token").toString().isEmpty());

    // A refused password is an ordinary answer with status 401, not an exception.
    const ApiResponse refused = runTask(client.send("demo@cazuela.mx", "otra-clave"));
    QCOMPARE(refused.status(), 401);
    QCOMPARE(refused.errorText(ApiResponse::kMessageKey), QString("Correo electrónico o contraseña incorrectos"));
}

void TestSignInClient::noServerEndsAsConnectionFailure()
{
    SignInClient client(SimulatorFixture::refusedBaseUrl(), 1000ms);
    // Without a connection there is no answer to return, so the coroutine throws and runTask
    // passes the exception on.
    QVERIFY_THROWS_EXCEPTION(ConnectionException, runTask(client.send("a@b.mx", "secreto")));
}

QTEST_GUILESS_MAIN(TestSignInClient)
#include "test_sign_in_client.moc"

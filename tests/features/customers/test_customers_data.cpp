/*
 * Checks the customers repository from both ends: what it sends to the simulated back office and
 * what it leaves in the local store. A download goes through the server and is saved locally, and
 * a search then reads only that saved list, so the tests that search or compare stored names
 * download first. Creating and updating are checked by the body of the request and by the back
 * office's own record. The failure tests set a fault on a route after a good download and then
 * check that the saved list has survived.
 */
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "core/local_store/store_keys.h"
#include "features/customers/data/customers_local_data_source_impl.h"
#include "features/customers/data/customers_remote_data_source_impl.h"
#include "features/customers/data/customers_repository_impl.h"
#include "model/records/typed_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// Lets QTest keep a SimFault in a data column and QFETCH take it out again. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SimFault)

namespace {

// The customers data over the simulator (demo seed) and a real store.
struct CustomersFixture {
    SaleFixture sale;
    // Held by its concrete type and built from sale, which therefore has to be declared first.
    std::shared_ptr<CustomersRepositoryImpl> repository = std::make_shared<CustomersRepositoryImpl>(
        std::make_shared<CustomersRemoteDataSourceImpl>(sale.sim.api()),
        std::make_shared<CustomersLocalDataSourceImpl>(sale.store));

    BackOfficeSimulator& simulator() { return sale.sim.simulator(); }

    // Gives an empty object when nothing was sent on that route, so a request that never went out
    // shows up as a failed comparison and last() is not called on an empty list.
    QJsonObject lastBody(const QString& method, const QString& path)
    {
        const QList<SimRequest> sent = sale.requestsTo(method, path);
        return sent.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(sent.last().body).object();
    }

    // Reads the store directly and not through the repository, so it shows what was really saved.
    // A stored value that cannot be read as customers gives an empty list.
    QStringList storedNames()
    {
        QStringList names;
        const auto stored = storedEntities<CustomerModel>(runTask(sale.store->loadLocal(StoreKeys::customers)));
        for (const Customer& customer : stored.value_or(QList<Customer>{}))
            names.append(customer.name);
        return names;
    }
};

QStringList namesOf(const QList<Customer>& customers)
{
    QStringList names;
    for (const Customer& customer : customers)
        names.append(customer.name);
    return names;
}

// Fills nine texts, which is the number of keys the create and update bodies are checked for.
CustomerTexts newCustomerTexts()
{
    return {.name = QStringLiteral("Rosa Díaz"),
            .code = QStringLiteral("0815"),
            .phone = QStringLiteral("55 9876 5432"),
            .email = QStringLiteral("rosa@correo.mx"),
            .address = QStringLiteral("Calle Olmo 3"),
            .postalCode = QStringLiteral("04510"),
            .city = QStringLiteral("Coyoacán"),
            .state = QStringLiteral("CDMX"),
            .comments = QStringLiteral("Sin cebolla")};
}

// Lists are compared with their order, so these names must stand in the order in which the server
// sends them.
const QStringList kSeedNames{"Ana López", "Mariana Ruiz", "Roberto Sánchez", "Empresa Los Pinos"};

} // namespace

class TestCustomersData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void downloadStoresTheServersList()
    {
        CustomersFixture f;
        const Result<QList<Customer>> result = runTask(f.repository->getCustomers());
        QVERIFY(result.isValue());
        QCOMPARE(namesOf(result.value()), kSeedNames);
        QCOMPARE(f.storedNames(), kSeedNames);
        // The phone is read from "phoneNumber".
        QCOMPARE(result.value().first().phone, QStringLiteral("55 1111 2222"));
        QCOMPARE(result.value().first().postalCode, QStringLiteral("03100"));
        // A download is a search with an empty text: the same route serves both, and the key is
        // sent even when it is empty.
        QCOMPARE(f.lastBody("POST", "/customers/search"), (QJsonObject{{"search", ""}}));
    }

    void searchByEachQueryType_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        // The text may stand anywhere in the name: "ana" is found at the start of "Ana López" and
        // inside "Mariana Ruiz".
        QTest::newRow("name, in stored order") << "ana" << QStringList{"Ana López", "Mariana Ruiz"};
        QTest::newRow("name, any letter case") << "ANA" << QStringList{"Ana López", "Mariana Ruiz"};
        QTest::newRow("code before phone") << "0042" << QStringList{"Ana López"};
        QTest::newRow("phone") << "3333" << QStringList{"Mariana Ruiz"};
        QTest::newRow("email") << "@lospinos" << QStringList{"Empresa Los Pinos"};
        QTest::newRow("name before e-mails") << "ruiz" << QStringList{"Mariana Ruiz"};
        QTest::newRow("no field") << "zzz" << QStringList{};
        // Taken as a regular expression, ".*" would match every customer. Taken as plain text it
        // matches none.
        QTest::newRow("pattern read literally") << ".*" << QStringList{};
        QTest::newRow("empty: the whole list") << "" << kSeedNames;
    }

    void searchByEachQueryType()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        CustomersFixture f;
        // Fills the store that the search reads. Without it each query would find nobody, as the
        // next test shows.
        QVERIFY(runTask(f.repository->getCustomers()).isValue());
        // Counted after the download, because that request went to the same route and must not be
        // taken for one made by the search.
        const qsizetype requests = f.sale.requestsTo("POST", "/customers/search").size();
        const Result<QList<Customer>> result = runTask(f.repository->searchCustomers(query));
        QVERIFY(result.isValue());
        QCOMPARE(namesOf(result.value()), names);
        // Searching never calls the server.
        QCOMPARE(f.sale.requestsTo("POST", "/customers/search").size(), requests);
    }

    void searchBeforeAnyDownloadFindsNobody()
    {
        CustomersFixture f;
        const Result<QList<Customer>> result = runTask(f.repository->searchCustomers(QStringLiteral("ana")));
        // An empty store is a valid result with no customers, not a failure.
        QVERIFY(result.isValue());
        QVERIFY(result.value().isEmpty());
    }

    // The two requests name the phone differently: creating sends "phoneNumber" and updating sends
    // "phone". The back office keeps it under "phoneNumber" in both cases, so using one key for
    // both would break one of them.
    void createThenUpdateKeepEachPhoneKey()
    {
        CustomersFixture f;
        CustomerTexts texts = newCustomerTexts();
        QVERIFY(runTask(f.repository->createCustomer(texts)).isValue());
        const QJsonObject created = f.lastBody("POST", "/customers");
        QCOMPARE(created.value("phoneNumber").toString(), texts.phone);
        QVERIFY(!created.contains("phone"));
        // One key for each text, so an extra or dropped field is noticed even if it is not
        // compared by name.
        QCOMPARE(created.size(), 9);

        // The seed holds four customers, so the new one gets id 5, which the update below relies
        // on.
        const auto record = f.simulator().data().find("customers", 5);
        QVERIFY(record.has_value());
        QCOMPARE(record->value("name").toString(), texts.name);
        QCOMPARE(record->value("phoneNumber").toString(), texts.phone);
        QCOMPARE(record->value("postalCode").toString(), texts.postalCode);
        QCOMPARE(record->value("comments").toString(), texts.comments);

        // Brackets and hyphen must reach the back office as typed; the phone is not reduced to its
        // digits.
        texts.phone = QStringLiteral("(55) 0000-1111");
        texts.city = QStringLiteral("Tlalpan");
        QVERIFY(runTask(f.repository->updateCustomer(5, texts)).isValue());
        const QJsonObject updated = f.lastBody("PUT", "/customers/5");
        QCOMPARE(updated.value("phone").toString(), texts.phone);
        QVERIFY(!updated.contains("phoneNumber"));
        QCOMPARE(updated.size(), 9);
        const auto changed = f.simulator().data().find("customers", 5);
        QCOMPARE(changed->value("phoneNumber").toString(), texts.phone);
        QCOMPARE(changed->value("city").toString(), QStringLiteral("Tlalpan"));

        // The next download brings the new customer as changed.
        const Result<QList<Customer>> list = runTask(f.repository->getCustomers());
        QCOMPARE(list.value().last().phone, texts.phone);
        QCOMPARE(list.value().last().id, 5);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<QString>("message");
        const QJsonObject refused{{"message", "Sin permiso para clientes"}};
        // Three operations with two statuses give six rows. A 400 and a 500 must both carry the
        // server's own text to the caller.
        for (const char* operation : {"download", "create", "update"}) {
            QTest::addRow("%s, 400", operation) << operation << SimFault::answer(400, refused) << refused["message"].toString();
            QTest::addRow("%s, 500", operation) << operation << SimFault::answer(500, refused) << refused["message"].toString();
        }
        // The simulator's own refusals.
        QTest::newRow("update of an unknown customer") << "update unknown" << SimFault() << "Cliente no encontrado";
    }

    void refusals()
    {
        QFETCH(QString, operation);
        QFETCH(SimFault, fault);
        QFETCH(QString, message);
        CustomersFixture f;
        // Saves the seed list before any fault is set. The check at the end needs it to show that
        // a refusal leaves the store alone.
        QVERIFY(runTask(f.repository->getCustomers()).isValue());
        const std::pair<QString, QString> routes[] = {{"download", "/customers/search"},
                                                      {"create", "/customers"},
                                                      {"update", "/customers/{id}"}};
        for (const auto& [name, path] : routes) {
            if (name == operation)
                f.simulator().setFault(name == "update" ? "PUT" : "POST", path, fault);
        }
        Result<Unit> outcome(Unit{});
        if (operation == "download") {
            // A download yields a list while the other two yield a Unit, so its result is narrowed
            // to a Result<Unit> and one set of checks serves all three.
            const Result<QList<Customer>> result = runTask(f.repository->getCustomers());
            outcome = result.isFailure() ? Result<Unit>(result.failure()) : Result<Unit>(Unit{});
        } else if (operation == "create") {
            outcome = runTask(f.repository->createCustomer(newCustomerTexts()));
        } else {
            // Customer 1 is in the seed. Every other name that reaches this branch updates 99,
            // which is not among its four customers.
            outcome = runTask(f.repository->updateCustomer(operation == "update" ? 1 : 99, newCustomerTexts()));
        }
        QVERIFY(outcome.isFailure());
        QVERIFY(outcome.failure().isServer());
        QCOMPARE(outcome.failure().message(), message);
        // Nothing changed: the stored list and the back office's records.
        QCOMPARE(f.storedNames(), kSeedNames);
        QCOMPARE(f.simulator().data().rows("customers").size(), 4);
        QCOMPARE(f.simulator().data().find("customers", 1)->value("name").toString(), QStringLiteral("Ana López"));
    }

    void aBrokenAnswerEndsAsAFailure_data()
    {
        QTest::addColumn<SimFault>("fault");
        QTest::newRow("not JSON") << SimFault::notJson();
        QTest::newRow("no answer") << SimFault::noAnswer();
        // The body has "error" where the refusals above have "message". Only the failure is
        // required here, not a certain text.
        QTest::newRow("refusal without a message") << SimFault::answer(400, {{"error", "x"}});
    }

    // The page must never wait for ever, whatever the server answers.
    void aBrokenAnswerEndsAsAFailure()
    {
        QFETCH(SimFault, fault);
        CustomersFixture f;
        QVERIFY(runTask(f.repository->getCustomers()).isValue());
        // Set after the good download, so that there is a saved list which the broken answer could
        // wrongly replace.
        f.simulator().setFault("POST", "/customers/search", fault);
        QVERIFY(runTask(f.repository->getCustomers()).isFailure());
        QCOMPARE(f.storedNames(), kSeedNames);
    }
};

QTEST_MAIN(TestCustomersData)
#include "test_customers_data.moc"

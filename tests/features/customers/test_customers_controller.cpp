/*
 * Runs the customers controller over the real repository and data sources, with a simulated back
 * office in place of the server. Each test builds its own ControllerFixture, takes a controller
 * from it, drives that through its public calls and reads the outcome from state(). Calls that
 * return a task are run to their end by runTask() before the state is compared.
 */
#include "support/run_task.h"
#include "support/sale_fixture.h"

#include "features/customers/data/customers_local_data_source_impl.h"
#include "features/customers/data/customers_remote_data_source_impl.h"
#include "features/customers/data/customers_repository_impl.h"
#include "features/customers/presentation/customers_controller.h"

#include <QTest>

namespace {

struct ControllerFixture {
    // Must stay above repository, whose initializer reads sale.sim and sale.store: members are
    // built in the order of their declaration.
    SaleFixture sale;
    std::shared_ptr<CustomersRepository> repository = std::make_shared<CustomersRepositoryImpl>(
        std::make_shared<CustomersRemoteDataSourceImpl>(sale.sim.api()),
        std::make_shared<CustomersLocalDataSourceImpl>(sale.store));

    // The four use cases share the fixture's one repository. The tests that leave out draw do not
    // call prefillCode().
    std::unique_ptr<CustomersController> controller(CustomersController::CodeDraw draw = {}) const
    {
        return std::make_unique<CustomersController>(GetCustomers(repository), SearchCustomers(repository),
                                                     CreateCustomer(repository), UpdateCustomer(repository),
                                                     std::move(draw));
    }
};

} // namespace

class TestCustomersController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theProposedCodeHasFourDigits_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("code");
        // The drawn number is padded on the left with zeros to four characters, so 42 becomes
        // "0042".
        QTest::newRow("lowest") << 0 << "0000";
        QTest::newRow("two digits") << 42 << "0042";
        QTest::newRow("highest") << 999 << "0999";
    }

    void theProposedCodeHasFourDigits()
    {
        QFETCH(int, drawn);
        QFETCH(QString, code);
        ControllerFixture f;
        auto controller = f.controller([drawn] { return drawn; });
        controller->prefillCode();
        QCOMPARE(controller->state().codeInput.value(), code);
        // Prefilling counts as an edit of the code alone, and the form stays invalid while the
        // name is untouched.
        QVERIFY(!controller->state().codeInput.isPristine());
        QVERIFY(controller->state().nameInput.isPristine());
        QCOMPARE(controller->state().formStatus, SendFormStatus::invalid);
    }

    void loadingStartsFromAFreshState()
    {
        ControllerFixture f;
        auto controller = f.controller();
        // Typed first so that the checks after loading can tell a reset field from one that was
        // never edited.
        controller->nameChanged(QStringLiteral("Rosa"));
        runTask(controller->loadCustomers());
        QCOMPARE(controller->state().status, BlocDataStatus::success);
        QCOMPARE(controller->state().customers.size(), 4);
        QVERIFY(controller->state().nameInput.isPristine());
        QCOMPARE(controller->state().nameInput.value(), QString());

        // Set after a good load, so the empty list below shows that a failed load drops the four
        // customers shown before.
        f.sale.sim.simulator().setFault("POST", "/customers/search", SimFault::answer(400, {{"message", "No"}}));
        runTask(controller->loadCustomers());
        QCOMPARE(controller->state().status, BlocDataStatus::failure);
        QCOMPARE(controller->state().message, QStringLiteral("No"));
        QVERIFY(controller->state().customers.isEmpty());
    }

    void anInvalidFormIsNeverSent()
    {
        ControllerFixture f;
        auto controller = f.controller();
        controller->nameChanged(QStringLiteral("Rosa"));
        controller->phoneChanged(QStringLiteral("555"));
        controller->submitForm();
        // The refused form rests in validating. Both sending calls below then end without a
        // request and leave that status as it is.
        QCOMPARE(controller->state().formStatus, SendFormStatus::validating);
        runTask(controller->createCustomer());
        runTask(controller->updateCustomer(1));
        QVERIFY(f.sale.requestsTo("POST", "/customers").isEmpty());
        QVERIFY(f.sale.requestsTo("PUT", "/customers/1").isEmpty());
        QCOMPARE(controller->state().formStatus, SendFormStatus::validating);
    }
};

QTEST_MAIN(TestCustomersController)
#include "test_customers_controller.moc"

/*
 * Checks the registry's wiring without any screen: sale controllers are built anew on each
 * request, while the repositories beneath them are built on first need. One controller then loads
 * the open tickets into its state and the local store, and another deletes a sent line through the
 * simulator.
 */
#include "app/register_dependencies.h"
#include "core/local_store/local_store.h"
#include "core/local_store/store_keys.h"
#include "core/registry/service_registry.h"
#include "core/tickets/open_tickets_repository.h"
#include "features/sales/domain/sale_repository.h"
#include "features/sales/presentation/order/current_order_controller.h"
#include "features/sales/presentation/sale_data/sale_data_controller.h"
#include "model/records/typed_records.h"
#include "support/run_task.h"
#include "support/shared_records.h"
#include "support/app_registry_fixture.h"

#include <QTest>

// The sale and open-tickets modules as start-up registers them: the sale
// screen's controllers reach the open tickets only through the registry.
class TestSaleModules : public QObject {
    Q_OBJECT


private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void controllersAreNewEachTimeOverSharedData()
    {
        AppRegistryFixture f(AppRegistryFixture::Session::signedIn);
        // Has to come before the first get, which builds the repository along with the controller.
        QVERIFY(!f.registry.isBuilt<SaleRepository>());
        const auto first = f.registry.get<CurrentOrderController>();
        const auto second = f.registry.get<CurrentOrderController>();
        // Both pointers are held, so the two controllers are alive together and cannot share an
        // address by reuse.
        QVERIFY(first != second);
        QVERIFY(f.registry.isBuilt<SaleRepository>());
        QVERIFY(f.registry.isBuilt<OpenTicketsRepository>());
        QVERIFY(f.registry.get<SaleDataController>() != f.registry.get<SaleDataController>());
    }

    void theSaleScreenReachesTheOpenTickets()
    {
        AppRegistryFixture f(AppRegistryFixture::Session::signedIn);
        const auto data = f.registry.get<SaleDataController>();
        runTask(data->loadOpenTickets(1));
        QCOMPARE(data->state().openTicketsStatus, BlocDataStatus::success);
        QCOMPARE(data->state().openTickets.size(), 2);
        const BoxValue stored = runTask(f.registry.get<LocalStore>()->loadLocal(StoreKeys::tickets));
        // Loading also writes the tickets to the local store. If nothing were stored, the empty
        // fallback would differ from the 2 tickets in the state and fail here.
        QCOMPARE(storedEntities<TicketModel>(stored).value_or(QList<Ticket>{}), data->state().openTickets);

        const auto order = f.registry.get<CurrentOrderController>();
        // No ticket is loaded into this order; the line's id is enough to send the request.
        runTask(order->deleteSentItem(5));
        QCOMPARE(order->state().deleteItemStatus, BlocDataStatus::success);
        // Exactly one request: a repeated delete would fail as well as a missing one.
        QCOMPARE(f.sim.simulator().requestsTo("DELETE", "/tickets/items/5").size(), 1);
    }
};

QTEST_MAIN(TestSaleModules)
#include "test_sale_modules.moc"

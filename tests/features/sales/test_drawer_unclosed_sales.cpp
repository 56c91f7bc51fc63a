/*
 * Follows a sale whose close is refused through its life in the drawer: kept and counted, still
 * there while its ticket is open, and gone once another till has closed it. One register is shared
 * by the repository, which fills it, and the scaffold, which shows it. Opening the drawer starts a
 * check against the simulator, so the steps must run in this order, and results that arrive later
 * are awaited with QTRY.
 */
#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/shared_records.h"

#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/cash_desk/payment/data/unclosed_sales_register.h"
#include "features/sales/presentation/screen/app_drawer.h"
#include "features/sales/presentation/screen/sale_scaffold.h"

#include <QPushButton>
#include <QTest>

// The drawer's "Ventas sin cerrar" over a real local store and the
// simulator: hidden while no sale waits, and a kept sale charged from the
// open tickets leaves it when the drawer opens, with no "Reintentar".
class TestDrawerUnclosedSales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSharedRecordsRegistered(); }

    void aSaleChargedFromTheOpenTicketsLeavesTheDrawer()
    {
        SaleFixture f;
        f.storeCatalogue();
        // The data source and the drawer hook must get this same instance, or a sale kept by the
        // repository would not reach the drawer.
        auto unclosed = std::make_shared<UnclosedSalesRegister>(f.store);
        auto repository = std::make_shared<PaymentRepositoryImpl>(
            std::make_shared<PaymentRemoteDataSourceImpl>(f.sim.api()),
            std::make_shared<PaymentLocalDataSourceImpl>(f.store, unclosed));
        auto order = f.orderController();
        auto saleData = f.saleDataController();
        // The context holds raw pointers. Their owners are declared before the scaffold, so they
        // are destroyed after it.
        SaleScreenContext context{order.get(), saleData.get(), {}};
        context.hooks.prefs = [] { return SaleFixture::cashDesk(3, 7); };
        context.hooks.employee = [] { return SaleFixture::waiter(); };
        context.hooks.unclosedSales = unclosed.get();
        // The hook starts the check and returns without awaiting it, so its effect shows only
        // after events are processed. Capturing the shared pointer by value keeps the repository
        // alive as long as the hook.
        context.hooks.checkUnclosedSales = [repository] {
            QCoro::Task<Result<Unit>> checking = repository->forgetSalesChargedElsewhere();
        };
        SaleScaffold scaffold(context);
        scaffold.resize(1024, 768);
        scaffold.show();
        auto* entry = scaffold.drawer()->findChild<QPushButton*>(QStringLiteral("drawerUnclosedSales"));
        QVERIFY(entry);

        scaffold.openDrawer();
        QVERIFY(!entry->isVisible());

        // "Sr. Gómez" charged here, its close refused: kept.
        const Ticket gomez = f.openTicket(QStringLiteral("Sr. Gómez"));
        SaleCloseRequest request;
        request.ticketId = gomez.id;
        request.employeeId = SaleFixture::kEmployee;
        request.restaurantId = SaleFixture::kRestaurant;
        request.tpvId = 3;
        request.saleKey = QStringLiteral("sale-1");
        request.order = billOf(gomez);
        Payment paid;
        paid.id = 1;
        paid.paymentMethod = QStringLiteral("Efectivo");
        paid.isPaid = true;
        paid.amount = 200;
        request.payments = {paid};
        // The fault matches the close of any ticket, so it must be cleared before the later close,
        // which has to succeed.
        f.sim.simulator().setFault(QStringLiteral("PUT"), QStringLiteral("/tickets/{id}/close"),
                                   SimFault::answer(400, {{"error", "no"}}));
        QVERIFY(runTask(repository->closeTicket(request)).isFailure());
        f.sim.simulator().clearFaults();
        // The drawer has stayed open since the first check, so the entry has to appear without a
        // reopening.
        QTRY_VERIFY(entry->isVisible());
        QCOMPARE(entry->text(), QStringLiteral("Ventas sin cerrar (1)"));

        // Opened again with its ticket still open, it stays.
        f.sim.simulator().clearRequests();
        scaffold.closeDrawer();
        scaffold.openDrawer();
        // Requests were cleared just before reopening, so the single GET belongs to this opening
        // and shows that the check asked for the ticket.
        QTRY_COMPARE(f.sim.simulator().requestsTo(QStringLiteral("GET"), QStringLiteral("/tickets/%1").arg(gomez.id)).size(), 1);
        QVERIFY(entry->isVisible());

        // Then charged from "Tickets abiertos" on another till.
        UnclosedSale elsewhere = runTask(repository->unclosedSales()).value().first();
        // The kept sale is sent again as till 2 instead of 3, straight through a remote data
        // source. This bypasses the repository and its register, so the entry can leave only
        // through the drawer's check.
        elsewhere.tpvId = 2;
        runTask(PaymentRemoteDataSourceImpl(f.sim.api()).closeTicketRequest(elsewhere));
        scaffold.closeDrawer();
        scaffold.openDrawer();
        QTRY_VERIFY(!entry->isVisible());
        QVERIFY(runTask(repository->unclosedSales()).value().isEmpty());
        // The one close expected is the one sent for till 2, so the check must not send another.
        QCOMPARE(f.closeRequests(), 1);
    }
};

QTEST_MAIN(TestDrawerUnclosedSales)
#include "test_drawer_unclosed_sales.moc"

#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/shift_fixture.h"
#include "support/ticket_write_cases.h"
#include "support/update_write_cases.h"
#include "support/write_case.h"

#include "core/api/unsure_writes.h"
#include "core/cash/shift_openings.h"
#include "core/local_store/store_keys.h"
#include "features/cash_desk/payment/data/payment_local_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_remote_data_source_impl.h"
#include "features/cash_desk/payment/data/payment_repository_impl.h"
#include "features/customers/data/customers_local_data_source_impl.h"
#include "features/customers/data/customers_remote_data_source_impl.h"
#include "features/customers/data/customers_repository_impl.h"
#include "features/kitchen/data/kitchen_devices_local_data_source.h"
#include "features/kitchen/data/kitchen_devices_remote_data_source.h"
#include "features/kitchen/data/kitchen_devices_repository_impl.h"
#include "features/settings/data/configuration_local_data_source.h"
#include "features/settings/data/configuration_remote_data_source.h"
#include "features/sales/data/sale_local_data_source_impl.h"
#include "features/sales/data/sale_remote_data_source_impl.h"
#include "features/settings/data/configuration_repository_impl.h"
#include "model/records/typed_records.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(SimFault)

namespace {

WriteCase shiftCase(QString method, QString route, QString readRoute,
                    std::function<QString(ShiftFixture&, qint64 shiftId)> act,
                    std::function<int(ShiftFixture&, qint64 shiftId)> applied, bool withShift = true,
                    std::function<void(ShiftFixture&, qint64)> prepare = {})
{
    WriteCase c{std::move(method), std::move(route), std::move(readRoute), "GET", {}, {}, {}, {}, nullptr};
    c.setUp = [act, applied, withShift, prepare](WriteCase& self) {
        auto f = std::make_shared<ShiftFixture>();
        f->storePrefs();
        const qint64 shiftId = withShift ? f->openShift(300) : 0;
        if (withShift)
            QVERIFY(runTask(f->repository->getShift(shiftId)).isValue());
        if (prepare)
            prepare(*f, shiftId);
        f->sim.api()->setTimeout(300ms);
        self.fixture = f;
        self.simulator = &f->simulator();
        self.act = [f, act, shiftId] { return act(*f, shiftId); };
        self.applied = [f, applied, shiftId] { return applied(*f, shiftId); };
    };
    return c;
}

int flowsOf(ShiftFixture& f, qint64 shiftId, const QString& comments)
{
    return rowsWhere(f.simulator(), "cashFlows", [&](const QJsonObject& flow) {
        return flow.value("shiftId").toInteger() == shiftId && flow.value("comments").toString() == comments;
    });
}

// A cash flow as a key: its id, and whether it was cancelled.
qint64 cashFlowKey(qint64 id, bool disabled)
{
    return id * 2 + (disabled ? 1 : 0);
}

// The shift's cash flows as stored, against the back office's.
void listCashFlows(WriteCase& c)
{
    const std::function<void(WriteCase&)> setUp = c.setUp;
    c.setUp = [setUp](WriteCase& self) {
        setUp(self);
        auto f = std::static_pointer_cast<ShiftFixture>(self.fixture);
        const qint64 shiftId = f->storedCurrentShiftId();
        self.shown = [f] {
            QList<qint64> keys;
            for (const CashFlow& flow : f->storedCashFlows())
                keys.append(cashFlowKey(flow.id, flow.disabled));
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        self.held = [f, shiftId] {
            return keysWhere(f->simulator(), "cashFlows", [shiftId](const QJsonObject& flow) -> std::optional<qint64> {
                if (flow.value("shiftId").toInteger() != shiftId)
                    return std::nullopt;
                return cashFlowKey(flow.value("id").toInteger(), flow.value("disabled").toBool());
            });
        };
    };
}

WriteCase cashFlowCase(CashFlowType type, const QString& comments)
{
    WriteCase c = shiftCase(
        "POST", "/cashFlows", "/cashFlows/shift/{shiftId}",
        [type, comments](ShiftFixture& f, qint64 shiftId) {
            return outcomeOf(runTask(f.repository->createCashFlow(comments, shiftId, type, 70)));
        },
        [comments](ShiftFixture& f, qint64 shiftId) { return flowsOf(f, shiftId, comments); });
    listCashFlows(c);
    return c;
}

TicketDraft draftOf(SaleFixture& f, const QString& name)
{
    TicketDraft draft;
    draft.name = name;
    draft.orderType = QStringLiteral("Comer aquí");
    draft.employeeId = SaleFixture::kEmployee;
    draft.restaurantId = SaleFixture::kRestaurant;
    draft.lines = {orderLine(f.seedArticle(1)), orderLine(f.seedArticle(2))};
    return draft;
}

WriteCase saleCase(QString method, QString route, QString readRoute,
                   std::function<QString(SaleFixture&, const Ticket& open, TicketDraft lines)> act,
                   std::function<int(SaleFixture&, const Ticket& open)> applied)
{
    WriteCase c{std::move(method), std::move(route), std::move(readRoute), "GET", {}, {}, {}, {}, nullptr};
    c.setUp = [act, applied](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        const Ticket open = f->openTicket("Mesa 4");
        // Built before anything fails: the articles are read from the back office.
        const TicketDraft lines = draftOf(*f, QString());
        f->sim.api()->setTimeout(300ms);
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = [f, act, open, lines] { return act(*f, open, lines); };
        self.applied = [f, applied, open] { return applied(*f, open); };
    };
    return c;
}


// A list of the back office a settings screen shows: how its repository is
// built over the sale fixture's client and store, how the screen opens it,
// and the ids of the stored copy the screen shows.
template <typename Repository>
struct ShownList {
    QString table;
    std::function<std::shared_ptr<Repository>(SaleFixture&)> build;
    std::function<void(Repository&)> open;
    std::function<QList<qint64>(Repository&)> shown;
};

template <typename Repository>
void showList(WriteCase& self, const ShownList<Repository>& list, SaleFixture& f, std::shared_ptr<Repository> repository)
{
    if (list.open)
        list.open(*repository);
    if (list.shown) {
        self.shown = [repository, shown = list.shown] { return shown(*repository); };
        self.held = terminalRows(f.sim.simulator(), list.table);
    }
}

// A creation in a list of the back office; readsBefore: the list's reads
// before the write.
template <typename Repository>
WriteCase creationCase(QString route, QString readRoute, QString readMethod, ShownList<Repository> list,
                       std::function<QString(Repository&)> act, QString name, int readsBefore = 1)
{
    WriteCase c{"POST", std::move(route), std::move(readRoute), std::move(readMethod), {}, {}, {}, {}, nullptr};
    c.readsBefore = readsBefore;
    c.setUp = [list, act, name](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        std::shared_ptr<Repository> repository = list.build(*f);
        showList(self, list, *f, repository);
        f->sim.api()->setTimeout(300ms);
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = [f, repository, act] { return act(*repository); };
        self.applied = [f, table = list.table, name] {
            return rowsWhere(f->sim.simulator(), table,
                             [&](const QJsonObject& row) { return row.value("name").toString() == name; });
        };
    };
    return c;
}

// The delete of entry 1, of terminal 1, from a list of the back office.
template <typename Repository>
WriteCase removalCase(QString route, QString readRoute, ShownList<Repository> list,
                      std::function<QString(Repository&)> act, int readsBefore)
{
    WriteCase c{"DELETE", std::move(route), std::move(readRoute), "GET", {}, {}, {}, {}, nullptr};
    c.readsBefore = readsBefore;
    c.setUp = [list, act](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        std::shared_ptr<Repository> repository = list.build(*f);
        showList(self, list, *f, repository);
        f->sim.api()->setTimeout(300ms);
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = [f, repository, act] { return act(*repository); };
        self.applied = [f, table = list.table] { return f->sim.simulator().data().find(table, 1) ? 0 : 1; };
    };
    return c;
}

ShownList<ConfigurationRepositoryImpl> printers()
{
    return {"printers",
            [](SaleFixture& f) {
                return std::make_shared<ConfigurationRepositoryImpl>(
                    std::make_shared<ConfigurationLocalDataSourceImpl>(f.store),
                    std::make_shared<ConfigurationRemoteDataSourceImpl>(f.sim.api()));
            },
            [](ConfigurationRepositoryImpl& repository) { QVERIFY(runTask(repository.refreshPrinters(1)).isValue()); },
            [](ConfigurationRepositoryImpl& repository) {
                const auto stored = runTask(repository.getPrinters());
                return stored.isValue() ? sortedIds(stored.value()) : QList<qint64>{-1};
            }};
}

ShownList<KitchenDevicesRepositoryImpl> kitchenScreens()
{
    return {"screenDevices",
            [](SaleFixture& f) {
                return std::make_shared<KitchenDevicesRepositoryImpl>(
                    std::make_shared<KitchenDevicesRemoteDataSourceImpl>(f.sim.api()),
                    std::make_shared<KitchenDevicesLocalDataSourceImpl>(f.store));
            },
            [](KitchenDevicesRepositoryImpl& repository) {
                QVERIFY(runTask(repository.getKitchenDevices(1)).isValue());
            },
            [](KitchenDevicesRepositoryImpl& repository) {
                const auto stored = runTask(repository.getStoredKitchenDevices());
                return stored.isValue() ? sortedIds(stored.value()) : QList<qint64>{-1};
            }};
}

// A sale closed through the payment repository: the open ticket "Mesa 4",
// or a sale never saved, charged at once.
WriteCase closeCase(bool saved)
{
    WriteCase c{"PUT", "/tickets/{id}/close", "/tickets/{id}", "GET", {}, {}, {}, {}, nullptr};
    c.setUp = [saved](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        auto repository = std::make_shared<PaymentRepositoryImpl>(
            std::make_shared<PaymentRemoteDataSourceImpl>(f->sim.api()),
            std::make_shared<PaymentLocalDataSourceImpl>(f->store));
        SaleCloseRequest request;
        request.employeeId = SaleFixture::kEmployee;
        request.restaurantId = SaleFixture::kRestaurant;
        request.tpvId = 1;
        request.saleKey = QStringLiteral("venta-1");
        if (saved) {
            const Ticket open = f->openTicket("Mesa 4");
            request.ticketId = open.id;
            request.order = billOf(open);
        } else {
            request.order.deliveryMethod = QStringLiteral("Comer aquí");
            request.order.items = {orderLine(f->seedArticle(1))};
            request.lines = request.order.items;
        }
        Payment paid;
        paid.id = 1;
        paid.paymentMethod = QStringLiteral("Efectivo");
        paid.isPaid = true;
        paid.amount = 100;
        request.payments = {paid};
        f->sim.api()->setTimeout(300ms);
        const int closedBefore = f->closedTickets();
        self.unknownText = PaymentRepository::kCloseUnknown;
        self.refusal = WriteCase::Refusal::Fixed;
        self.fixedRefusal = QStringLiteral("Error al cerrar la cuenta");
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = [f, repository, request, saved] {
            return outcomeOf(runTask(saved ? repository->closeTicket(request)
                                           : repository->createAndCloseTicket(request)));
        };
        self.applied = [f, closedBefore] { return f->closedTickets() - closedBefore; };
    };
    return c;
}

WriteCase caseNamed(const QString& name)
{
    if (std::optional<WriteCase> ticketCase = ticket_write_cases::named(name))
        return *ticketCase;
    if (std::optional<WriteCase> updateCase = update_write_cases::named(name))
        return *updateCase;
    if (name == "create a customer")
        return creationCase<CustomersRepositoryImpl>(
            "/customers", "/customers/search", "POST",
            {"customers",
             [](SaleFixture& f) {
                 return std::make_shared<CustomersRepositoryImpl>(
                     std::make_shared<CustomersRemoteDataSourceImpl>(f.sim.api()),
                     std::make_shared<CustomersLocalDataSourceImpl>(f.store));
             },
             {},
             {}},
            [](CustomersRepositoryImpl& repository) {
                const CustomerTexts texts{.name = "Rosa Díaz", .code = "0815", .phone = "55 9876 5432"};
                return outcomeOf(runTask(repository.createCustomer(texts)));
            },
            "Rosa Díaz", 0);
    if (name == "create a printer")
        return creationCase<ConfigurationRepositoryImpl>(
            "/tpv/printers/{tpvId}", "/tpv/{id}", "GET", printers(),
            [](ConfigurationRepositoryImpl& repository) {
                PrinterDraft draft;
                draft.name = "Barra";
                draft.connectionData.address = "192.168.1.50";
                draft.cutMode = "full";
                draft.drawerPin = "pin2";
                draft.tpvId = 1;
                return outcomeOf(runTask(repository.createPrinter(draft)));
            },
            "Barra");
    if (name == "delete a printer")
        return removalCase<ConfigurationRepositoryImpl>(
            "/tpv/printers/{id}", "/tpv/{id}", printers(),
            [](ConfigurationRepositoryImpl& repository) { return outcomeOf(runTask(repository.deletePrinter(1, 1))); },
            0);
    if (name == "delete a kitchen screen")
        return removalCase<KitchenDevicesRepositoryImpl>(
            "/screen-devices/{id}", "/screen-devices/tpv/{tpvId}", kitchenScreens(),
            [](KitchenDevicesRepositoryImpl& repository) {
                return outcomeOf(runTask(repository.deleteKitchenDevice(1, 1)));
            },
            0);
    if (name == "close a ticket")
        return closeCase(true);
    if (name == "charge a sale at once")
        return closeCase(false);
    if (name == "create a kitchen screen")
        return creationCase<KitchenDevicesRepositoryImpl>(
            "/screen-devices", "/screen-devices/tpv/{tpvId}", "GET", kitchenScreens(),
            [](KitchenDevicesRepositoryImpl& repository) {
                const KitchenDeviceDraft draft{"192.168.1.60", "Cocina fría", {}, 1};
                return outcomeOf(runTask(repository.createKitchenDevice(draft)));
            },
            "Cocina fría");
    if (name == "cash flow in")
        return cashFlowCase(CashFlowType::deposit, "Cambio");
    if (name == "cash flow out")
        return cashFlowCase(CashFlowType::outflow, "Proveedor");
    if (name == "cancel a cash flow") {
        WriteCase c = shiftCase(
            "DELETE", "/cashFlows/{id}", "/cashFlows/shift/{shiftId}",
            [](ShiftFixture& f, qint64) {
                return outcomeOf(runTask(f.repository->deleteCashFlow(f.storedCashFlows().first().id)));
            },
            [](ShiftFixture& f, qint64 shiftId) {
                return rowsWhere(f.simulator(), "cashFlows", [&](const QJsonObject& flow) {
                    return flow.value("shiftId").toInteger() == shiftId && flow.value("disabled").toBool();
                });
            },
            true,
            [](ShiftFixture& f, qint64 shiftId) {
                QVERIFY(runTask(f.repository->createCashFlow("Cambio", shiftId, CashFlowType::deposit, 20)).isValue());
            });
        listCashFlows(c);
        return c;
    }
    if (name == "open a shift from the sale") {
        WriteCase c = saleCase(
            "POST", "/shifts", "/shifts/tpv/{tpvId}",
            [](SaleFixture& f, const Ticket&, const TicketDraft&) {
                return outcomeOf(runTask(f.saleRepository->openShiftAtSale(SaleFixture::kEmployee,
                                                                           SaleFixture::kRestaurant, 1, 250)));
            },
            [](SaleFixture& f, const Ticket&) {
                return rowsWhere(f.sim.simulator(), "shifts", [](const QJsonObject& shift) {
                    return shift.value("tpvId").toInteger() == 1 && shift.value("status").toString() == "OPEN";
                });
            });
        // The terminal chosen on this computer, with no shift open.
        const std::function<void(WriteCase&)> setUp = c.setUp;
        c.setUp = [setUp](WriteCase& self) {
            setUp(self);
            auto f = std::static_pointer_cast<SaleFixture>(self.fixture);
            runTask(f->store->saveLocal(StoreKeys::appPrefs,
                                        storedValue<AppPrefsModel>(SaleFixture::cashDesk(1, std::nullopt))));
        };
        return c;
    }
    if (name == "open a shift") {
        // The terminal's shifts are read before the opening is sent.
        WriteCase c = shiftCase(
            "POST", "/shifts", "/shifts/tpv/{tpvId}",
            [](ShiftFixture& f, qint64) {
                return outcomeOf(runTask(f.repository->openShift(ShiftFixture::kCashier, ShiftFixture::kRestaurant,
                                                                 ShiftFixture::kTpv, 250)));
            },
            [](ShiftFixture& f, qint64) {
                return rowsWhere(f.simulator(), "shifts", [](const QJsonObject& shift) {
                    return shift.value("tpvId").toInteger() == ShiftFixture::kTpv
                           && shift.value("status").toString() == "OPEN";
                });
            },
            false);
        c.readsBefore = 1;
        return c;
    }
    if (name == "close a shift")
        return shiftCase(
            "POST", "/shifts/end/{id}", "/shifts/{id}",
            [](ShiftFixture& f, qint64 shiftId) {
                const ShiftClose close{.employeeId = ShiftFixture::kCashier,
                                       .amounts = {{300, "Efectivo"}},
                                       .shiftId = shiftId,
                                       .cardAmount = 0,
                                       .cashAmount = 0,
                                       .endAmount = 300};
                return outcomeOf(runTask(f.repository->closeShift(close)));
            },
            [](ShiftFixture& f, qint64 shiftId) {
                return rowsWhere(f.simulator(), "shifts", [&](const QJsonObject& shift) {
                    return shift.value("id").toInteger() == shiftId && shift.value("status").toString() == "CLOSED";
                });
            });
    if (name == "save a new ticket") {
        // The open tickets are listed before the save, to tell its ticket
        // from those already there.
        WriteCase c = saleCase(
            "POST", "/tickets", "/tickets/open",
            [](SaleFixture& f, const Ticket&, TicketDraft draft) {
                draft.name = "Mesa M";
                return outcomeOf(runTask(f.saleRepository->createTicket(draft)));
            },
            [](SaleFixture& f, const Ticket&) {
                return rowsWhere(f.sim.simulator(), "tickets",
                                 [](const QJsonObject& ticket) { return ticket.value("name").toString() == "Mesa M"; });
            });
        c.readsBefore = 1;
        return c;
    }
    if (name == "delete a line")
        return saleCase(
            "DELETE", "/tickets/items/{itemId}", "/tickets/{id}",
            [](SaleFixture& f, const Ticket& open, const TicketDraft&) {
                return outcomeOf(runTask(f.ticketsRepository->removeTicketItem(open.id, open.items.first().id)));
            },
            [](SaleFixture& f, const Ticket& open) {
                return int(open.items.size() - f.openTicket(open.name).items.size());
            });
    // "add lines": two lines added to an open ticket.
    return saleCase(
        "POST", "/tickets/items/{id}", "/tickets/{id}",
        [](SaleFixture& f, const Ticket& open, TicketDraft draft) {
            draft.name = open.name;
            for (const TicketItem& item : open.items)
                draft.heldLineIds.append(item.id);
            return outcomeOf(runTask(f.saleRepository->updateTicket(draft, open.id)));
        },
        [](SaleFixture& f, const Ticket& open) {
            const Ticket now = f.openTicket(open.name);
            return int(now.items.size() - open.items.size()) / 2;
        });
}

} // namespace

// Every write the terminal sends, by the name of its row.
QStringList allWrites()
{
    QStringList writes{
        "save a new ticket",       "add lines",        "delete a line",       "close a ticket",
        "charge a sale at once",   "cash flow in",     "cash flow out",       "cancel a cash flow",
        "open a shift",            "open a shift from the sale",              "close a shift",
        "create a customer",       "create a printer", "delete a printer",    "create a kitchen screen",
        "delete a kitchen screen",
    };
    writes += ticket_write_cases::names();
    writes += update_write_cases::names();
    return writes;
}

// The routes of the contract that take POST but change nothing: reads
// whose query travels in a body, and the sign-in.
const QStringList kReadsByPost{
    "POST /auth/sign-in", "POST /articles/search", "POST /employees/search", "POST /customers/search",
    "POST /tickets/search",
};

// Routes of the contract the terminal never sends: a paid ticket is created
// open and then closed, so that a lost answer can be found out in between.
const QStringList kNeverSent{"POST /tickets/close"};

// Every write the terminal sends reaches the back office once, whatever the
// connection does with its answer; an outcome that cannot be found out is
// said so, and the next attempt reads the back office before sending.
class TestWritesOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWriteIsTakenOnce_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<bool>("readFails");

        const struct {
            const char* name;
            SimFault fault;
        } faults[] = {
            {"connection closed", SimFault::closed()},
            {"answer cut short", SimFault::dropped()},
            {"answer after the time limit", SimFault::held()},
        };
        for (const QString& write : allWrites()) {
            const QByteArray name = write.toUtf8();
            for (const auto& [faultName, fault] : faults)
                QTest::addRow("%s, %s", name.constData(), faultName) << write << fault << false;
            // A write safe to repeat reads nothing to find itself out.
            if (!caseNamed(write).repeatable)
                QTest::addRow("%s, connection closed, back office unreadable", name.constData())
                    << write << SimFault::closed() << true;
        }
    }

    void aWriteIsTakenOnce()
    {
        QFETCH(QString, write);
        QFETCH(SimFault, fault);
        QFETCH(bool, readFails);

        WriteCase c = caseNamed(write);
        c.setUp(c);
        QVERIFY(c.simulator);
        BackOfficeSimulator& sim = *c.simulator;
        sim.setFault(c.method, c.route, fault);
        if (readFails)
            sim.setFault(c.readMethod, c.readRoute, SimFault::closed().after(c.readsBefore));

        const QString first = c.act();
        QCOMPARE(c.applied(), 1);
        if (c.repeatable) {
            // Not found out: sent again, it changes nothing more.
            QCOMPARE(first, kConnectionErrorText);
            sim.clearFaults();
            QCOMPARE(c.act(), QStringLiteral("ok"));
            QCOMPARE(c.applied(), 1);
            QCOMPARE(writesReceived(sim, c), 2);
            sim.releaseHeldAnswers();
            return;
        }
        if (!readFails) {
            // Found out from the back office: done, as with an answer.
            QCOMPARE(first, QStringLiteral("ok"));
        } else {
            QCOMPARE(first, c.unknownText);
            // Pressed again once the connection is back: the back office is
            // read first, and nothing is sent again.
            sim.clearFaults();
            QCOMPARE(c.act(), QStringLiteral("ok"));
        }
        QCOMPARE(c.applied(), 1);
        QCOMPARE(writesReceived(sim, c), 1);
        sim.releaseHeldAnswers();
    }

    // Whatever becomes of a write, the screen says so and shows the list as
    // the back office holds it. Only a request that may have reached the
    // back office has an unknown outcome: one refused its connection ends as
    // a plain connection failure.
    void everyOutcomeReachesTheScreen_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("fault");
        for (const QString& write : allWrites()) {
            for (const char* fault : {"connection refused", "cut after the work", "refused 422", "server error 500"})
                QTest::addRow("%s, %s", write.toUtf8().constData(), fault) << write << QString(fault);
        }
    }

    void everyOutcomeReachesTheScreen()
    {
        QFETCH(QString, write);
        QFETCH(QString, fault);
        const QString refusal = QStringLiteral("Rechazado por el back office");
        const QString breakdown = QStringLiteral("Error interno del back office");

        WriteCase c = caseNamed(write);
        c.setUp(c);
        QVERIFY(c.simulator);
        BackOfficeSimulator& sim = *c.simulator;
        QString expected = QStringLiteral("ok");
        int applied = 1;
        if (fault == "connection refused") {
            sim.stop();
            expected = kConnectionErrorText;
            applied = 0;
        } else if (fault == "cut after the work") {
            sim.setFault(c.method, c.route, SimFault::closed());
            if (c.repeatable)
                expected = kConnectionErrorText;
        } else {
            const bool server = fault == "server error 500";
            const QString text = server ? breakdown : refusal;
            const QJsonObject body{{"error", text}, {"message", text}};
            sim.setFault(c.method, c.route, SimFault::answer(server ? 500 : 422, body));
            switch (c.refusal) {
            case WriteCase::Refusal::Text:
                expected = text;
                break;
            case WriteCase::Refusal::Fixed:
                expected = c.fixedRefusal;
                break;
            }
            applied = 0;
        }

        QCOMPARE(c.act(), expected);
        if (fault == "connection refused")
            QVERIFY(sim.start(sim.port()) != 0);
        QCOMPARE(c.applied(), applied);
        QCOMPARE(writesReceived(sim, c), fault == "connection refused" ? 0 : 1);
        if (c.shown)
            QCOMPARE(c.shown(), c.held());
    }

    // A delete whose answer was lost, found not taken, and taken after all
    // by the time it is sent again: the back office no longer finds the
    // entry, which is what was asked.
    void aDeleteTakenLateIsDone_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("table");
        QTest::newRow("delete a printer") << "delete a printer" << "printers";
        QTest::newRow("delete a kitchen screen") << "delete a kitchen screen" << "screenDevices";
    }

    void aDeleteTakenLateIsDone()
    {
        QFETCH(QString, write);
        QFETCH(QString, table);
        WriteCase c = caseNamed(write);
        c.setUp(c);
        BackOfficeSimulator& sim = *c.simulator;
        // The first attempt gets no answer; the list still holds the entry.
        sim.setFault(c.method, c.route, SimFault::noAnswer());
        QCOMPARE(c.act(), kConnectionErrorText);
        QCOMPARE(c.applied(), 0);
        // The back office takes the lost request late.
        sim.clearFaults();
        QVERIFY(sim.data().remove(table, 1));
        QCOMPARE(c.applied(), 1);

        sim.clearRequests();
        QCOMPARE(c.act(), QStringLiteral("ok"));
        QCOMPARE(writesReceived(sim, c), 1);
        QCOMPARE(c.applied(), 1);
        if (c.shown)
            QCOMPARE(c.shown(), c.held());
    }

    // Every route of the contract that takes POST, PUT or DELETE has a row
    // above, or is a read sent by POST, or is one the terminal never sends;
    // a new write route of the simulator without a row fails here.
    void everyWriteRouteHasARow()
    {
        QSet<QString> covered;
        for (const QString& write : allWrites()) {
            const WriteCase c = caseNamed(write);
            covered.insert(c.method + QLatin1Char(' ') + c.route);
        }
        BackOfficeSimulator sim;
        QSet<QString> contract;
        for (const SimRouter::Route& route : sim.router().routes()) {
            if (route.method == "GET")
                continue;
            const QString write = route.method + QLatin1Char(' ') + route.pattern;
            contract.insert(write);
            if (kReadsByPost.contains(write) || kNeverSent.contains(write))
                continue;
            QVERIFY2(covered.contains(write), qPrintable(write + " has no row in the writes table"));
        }
        // No row, read or exception names a route the contract lacks.
        for (const QString& write : covered + QSet<QString>(kReadsByPost.begin(), kReadsByPost.end())
                                        + QSet<QString>(kNeverSent.begin(), kNeverSent.end()))
            QVERIFY2(contract.contains(write), qPrintable(write + " is not a write route of the contract"));
    }

    // A shift opening whose outcome was left unknown on one screen, opened
    // again from the other: both screens share one record of the openings,
    // so the back office holds one shift at most and the terminal stores it.
    void aShiftOpeningLeftUnknownIsOpenedOnce_data()
    {
        QTest::addColumn<bool>("saleScreenFirst");
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<int>("taken"); // shifts the first attempt left open
        const struct {
            const char* name;
            SimFault fault;
            int taken;
        } faults[] = {
            {"connection closed after the work", SimFault::closed(), 1},
            {"answer cut short", SimFault::dropped(), 1},
            {"answer after the time limit", SimFault::held(), 1},
            {"never answered, not taken", SimFault::noAnswer(), 0},
        };
        for (const bool saleScreenFirst : {true, false}) {
            for (const auto& [name, fault, taken] : faults) {
                QTest::addRow("%s, %s", saleScreenFirst ? "sale screen, then Turno" : "Turno, then sale screen", name)
                    << saleScreenFirst << fault << taken;
            }
        }
    }

    void aShiftOpeningLeftUnknownIsOpenedOnce()
    {
        QFETCH(bool, saleScreenFirst);
        QFETCH(SimFault, fault);
        QFETCH(int, taken);
        SaleFixture f;
        runTask(f.store->saveLocal(StoreKeys::appPrefs,
                                   storedValue<AppPrefsModel>(SaleFixture::cashDesk(1, std::nullopt))));
        // Both screens' repositories, as the registry builds them: one record.
        const ShiftOpenings openings;
        SaleRepositoryImpl sale(std::make_shared<SaleRemoteDataSourceImpl>(f.sim.api()),
                                std::make_shared<SaleLocalDataSourceImpl>(f.store), openings.record());
        ShiftRepositoryImpl shift(std::make_shared<ShiftRemoteDataSourceImpl>(f.sim.api()),
                                  std::make_shared<ShiftLocalDataSourceImpl>(f.store), openings.record());
        const auto fromSaleScreen = [&] {
            return outcomeOf(runTask(sale.openShiftAtSale(SaleFixture::kEmployee, SaleFixture::kRestaurant, 1, 250)));
        };
        const auto fromShiftPage = [&] {
            return outcomeOf(runTask(shift.openShift(SaleFixture::kEmployee, SaleFixture::kRestaurant, 1, 250)));
        };
        BackOfficeSimulator& sim = f.sim.simulator();
        const auto openShifts = [&] {
            return keysWhere(sim, "shifts", [](const QJsonObject& row) -> std::optional<qint64> {
                if (row.value("tpvId").toInteger() != 1 || row.value("status").toString() != "OPEN")
                    return std::nullopt;
                return row.value("id").toInteger();
            });
        };
        const auto storedShiftId = [&] {
            const auto prefs = storedEntity<AppPrefsModel>(runTask(f.store->loadLocal(StoreKeys::appPrefs)));
            return prefs ? prefs->tpv.currentShiftId.value_or(0) : -1;
        };
        f.sim.api()->setTimeout(300ms);
        sim.setFault("POST", "/shifts", fault);
        // The terminal's shifts cannot be read once the opening is sent (the
        // shift page reads them once before it sends).
        sim.setFault("GET", "/shifts/tpv/{tpvId}", SimFault::closed().after(saleScreenFirst ? 0 : 1));

        QCOMPARE(saleScreenFirst ? fromSaleScreen() : fromShiftPage(), kUnknownOutcomeText);
        QCOMPARE(openShifts().size(), taken);
        QCOMPARE(storedShiftId(), 0);

        sim.clearFaults();
        QCOMPARE(saleScreenFirst ? fromShiftPage() : fromSaleScreen(), QStringLiteral("ok"));
        const QList<qint64> open = openShifts();
        QCOMPARE(open.size(), 1);
        QCOMPARE(storedShiftId(), open.first());
        QCOMPARE(sim.requestsTo("POST", "/shifts").size(), 2 - taken);
        sim.releaseHeldAnswers();
    }
};

QTEST_MAIN(TestWritesOnce)
#include "test_writes_once.moc"

#include "support/run_task.h"
#include "support/sale_fixture.h"
#include "support/shift_fixture.h"

#include "core/api/unsure_writes.h"
#include "features/customers/data/customers_local_data_source_impl.h"
#include "features/customers/data/customers_remote_data_source_impl.h"
#include "features/customers/data/customers_repository_impl.h"
#include "features/kitchen/data/kitchen_devices_local_data_source.h"
#include "features/kitchen/data/kitchen_devices_remote_data_source.h"
#include "features/kitchen/data/kitchen_devices_repository_impl.h"
#include "features/settings/data/configuration_local_data_source.h"
#include "features/settings/data/configuration_remote_data_source.h"
#include "features/settings/data/configuration_repository_impl.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(SimFault)

namespace {

// A write of the terminal, sent through its repository against the
// simulator: what it sends, how the back office is read to find it out,
// and how many times the back office holds it.
struct WriteCase {
    QString method;
    QString route; // the write's route pattern
    QString readRoute; // the route its outcome is found out from
    QString readMethod = QStringLiteral("GET");
    // Builds the fixture; the write's outcome as the screen shows it ("ok"
    // or the failure's message) is given by act, the times the back office
    // holds it by applied.
    std::function<void(WriteCase&)> setUp;
    std::function<QString()> act;
    std::function<int()> applied;
    std::shared_ptr<void> fixture;
    BackOfficeSimulator* simulator = nullptr;
    // Reads of readRoute made before the write is sent.
    int readsBefore = 0;
};

template <typename T>
QString outcomeOf(const Result<T>& result)
{
    return result.isFailure() ? result.failure().message() : QStringLiteral("ok");
}

int rowsWhere(BackOfficeSimulator& sim, const QString& table, const std::function<bool(const QJsonObject&)>& holds)
{
    int count = 0;
    for (const QJsonValue& row : sim.data().rows(table))
        count += holds(row.toObject()) ? 1 : 0;
    return count;
}

// The requests of the write's route that reached the back office.
int writesReceived(BackOfficeSimulator& sim, const WriteCase& c)
{
    int count = 0;
    for (const SimRequest& request : sim.requests()) {
        const auto match = sim.router().match(request.method, request.path);
        count += request.method == c.method && match && match->route->pattern == c.route ? 1 : 0;
    }
    return count;
}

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

WriteCase cashFlowCase(CashFlowType type, const QString& comments)
{
    return shiftCase(
        "POST", "/cashFlows", "/cashFlows/shift/{shiftId}",
        [type, comments](ShiftFixture& f, qint64 shiftId) {
            return outcomeOf(runTask(f.repository->createCashFlow(comments, shiftId, type, 70)));
        },
        [comments](ShiftFixture& f, qint64 shiftId) { return flowsOf(f, shiftId, comments); });
}

WriteCase saleCase(QString method, QString route, QString readRoute,
                   std::function<QString(SaleFixture&, const Ticket& open)> act,
                   std::function<int(SaleFixture&, const Ticket& open)> applied)
{
    WriteCase c{std::move(method), std::move(route), std::move(readRoute), "GET", {}, {}, {}, {}, nullptr};
    c.setUp = [act, applied](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        const Ticket open = f->openTicket("Mesa 4");
        f->sim.api()->setTimeout(300ms);
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = [f, act, open] { return act(*f, open); };
        self.applied = [f, applied, open] { return applied(*f, open); };
    };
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

// A creation in a list of the back office, through a repository built over
// the sale fixture's client and store; readsBefore: the list's reads before the write.
template <typename Repository>
WriteCase creationCase(QString route, QString readRoute, QString readMethod, QString table,
                       std::function<std::shared_ptr<Repository>(SaleFixture&)> build,
                       std::function<QString(Repository&)> act, QString name, int readsBefore = 1)
{
    WriteCase c{"POST", std::move(route), std::move(readRoute), std::move(readMethod), {}, {}, {}, {}, nullptr};
    c.readsBefore = readsBefore;
    c.setUp = [build, act, table, name](WriteCase& self) {
        auto f = std::make_shared<SaleFixture>();
        std::shared_ptr<Repository> repository = build(*f);
        f->sim.api()->setTimeout(300ms);
        self.fixture = f;
        self.simulator = &f->sim.simulator();
        self.act = [f, repository, act] { return act(*repository); };
        self.applied = [f, table, name] {
            return rowsWhere(f->sim.simulator(), table,
                             [&](const QJsonObject& row) { return row.value("name").toString() == name; });
        };
    };
    return c;
}

WriteCase caseNamed(const QString& name)
{
    if (name == "create a customer")
        return creationCase<CustomersRepositoryImpl>(
            "/customers", "/customers/search", "POST", "customers",
            [](SaleFixture& f) {
                return std::make_shared<CustomersRepositoryImpl>(
                    std::make_shared<CustomersRemoteDataSourceImpl>(f.sim.api()),
                    std::make_shared<CustomersLocalDataSourceImpl>(f.store));
            },
            [](CustomersRepositoryImpl& repository) {
                const CustomerTexts texts{.name = "Rosa Díaz", .code = "0815", .phone = "55 9876 5432"};
                return outcomeOf(runTask(repository.createCustomer(texts)));
            },
            "Rosa Díaz", 0);
    if (name == "create a printer")
        return creationCase<ConfigurationRepositoryImpl>(
            "/tpv/printers/{tpvId}", "/tpv/{id}", "GET", "printers",
            [](SaleFixture& f) {
                return std::make_shared<ConfigurationRepositoryImpl>(
                    std::make_shared<ConfigurationLocalDataSourceImpl>(f.store),
                    std::make_shared<ConfigurationRemoteDataSourceImpl>(f.sim.api()));
            },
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
    if (name == "create a kitchen screen")
        return creationCase<KitchenDevicesRepositoryImpl>(
            "/screen-devices", "/screen-devices/tpv/{tpvId}", "GET", "screenDevices",
            [](SaleFixture& f) {
                return std::make_shared<KitchenDevicesRepositoryImpl>(
                    std::make_shared<KitchenDevicesRemoteDataSourceImpl>(f.sim.api()),
                    std::make_shared<KitchenDevicesLocalDataSourceImpl>(f.store));
            },
            [](KitchenDevicesRepositoryImpl& repository) {
                const KitchenDeviceDraft draft{"192.168.1.60", "Cocina fría", {}, 1};
                return outcomeOf(runTask(repository.createKitchenDevice(draft)));
            },
            "Cocina fría");
    if (name == "cash flow in")
        return cashFlowCase(CashFlowType::deposit, "Cambio");
    if (name == "cash flow out")
        return cashFlowCase(CashFlowType::outflow, "Proveedor");
    if (name == "cancel a cash flow")
        return shiftCase(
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
    if (name == "open a shift")
        return shiftCase(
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
            [](SaleFixture& f, const Ticket&) {
                return outcomeOf(runTask(f.saleRepository->createTicket(draftOf(f, "Mesa M"))));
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
            [](SaleFixture& f, const Ticket& open) {
                return outcomeOf(runTask(f.ticketsRepository->removeTicketItem(open.id, open.items.first().id)));
            },
            [](SaleFixture& f, const Ticket& open) {
                return int(open.items.size() - f.openTicket(open.name).items.size());
            });
    // "add lines": two lines added to an open ticket.
    return saleCase(
        "POST", "/tickets/items/{id}", "/tickets/{id}",
        [](SaleFixture& f, const Ticket& open) {
            TicketDraft draft = draftOf(f, open.name);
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
        for (const char* write : {"save a new ticket", "add lines", "cash flow in", "cash flow out",
                                  "cancel a cash flow", "open a shift", "close a shift", "delete a line", "create a customer",
                                  "create a printer", "create a kitchen screen"}) {
            for (const auto& [faultName, fault] : faults)
                QTest::addRow("%s, %s", write, faultName) << QString(write) << fault << false;
            QTest::addRow("%s, connection closed, back office unreadable", write)
                << QString(write) << SimFault::closed() << true;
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
        if (!readFails) {
            // Found out from the back office: done, as with an answer.
            QCOMPARE(first, QStringLiteral("ok"));
        } else {
            QCOMPARE(first, kUnknownOutcomeText);
            // Pressed again once the connection is back: the back office is
            // read first, and nothing is sent again.
            sim.clearFaults();
            QCOMPARE(c.act(), QStringLiteral("ok"));
        }
        QCOMPARE(c.applied(), 1);
        QCOMPARE(writesReceived(sim, c), 1);
        sim.releaseHeldAnswers();
    }
};

QTEST_MAIN(TestWritesOnce)
#include "test_writes_once.moc"
